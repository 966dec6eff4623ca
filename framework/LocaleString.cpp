/*
 * Maps a language to its field in one switch, Slot, which Get and Set share; a value outside the
 * five gives null, read as empty text.
 */
#include "framework/LocaleString.h"

namespace Vantrel {

std::string* LocaleString::Slot(LocaleType locale)
{
    switch (locale) {
    case LocaleType::EN: return &EN;
    case LocaleType::SE: return &SE;
    case LocaleType::DK: return &DK;
    case LocaleType::NO: return &NO;
    case LocaleType::DE: return &DE;
    default: return nullptr;
    }
}

const std::string& LocaleString::Get(LocaleType locale) const
{
    // Static because Get returns a reference, which must stay valid after the call.
    static const std::string kNone;
    const std::string* slot = const_cast<LocaleString*>(this)->Slot(locale);
    return slot ? *slot : kNone;
}

void LocaleString::Set(LocaleType locale, const std::string& value)
{
    if (std::string* slot = Slot(locale)) *slot = value;
}

void LocaleString::SetAll(const std::string& value) { EN = SE = DK = NO = DE = value; }

} // namespace Vantrel
