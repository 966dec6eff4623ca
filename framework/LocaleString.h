// One text per language, answering the text of the current language (Locale::name). A plain
// record, so it can be read from and written to data as it stands.
#pragma once

#include <string>

#include "framework/Locale.h"

namespace Vantrel {

class LocaleString {
public:
    std::string EN;
    std::string SE;
    std::string DK;
    std::string NO;
    std::string DE;

    // The text of the current language.
    std::string ToString() const { return Get(Locale::current()); }
    operator std::string() const { return ToString(); }

    const std::string& Get(LocaleType locale) const;
    // A locale outside the five languages changes nothing.
    void Set(LocaleType locale, const std::string& value);
    void SetAll(const std::string& value);

private:
    std::string* Slot(LocaleType locale);
};

} // namespace Vantrel
