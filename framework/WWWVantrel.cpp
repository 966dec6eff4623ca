/*
 * Turns ordered pairs into one text, encrypts that text whole and escapes it last, so the
 * separators are hidden along with the keys and values.
 */
#include "framework/WWWVantrel.h"

#include "framework/Encryptor.h"
#include "framework/UrlEscaper.h"

namespace Vantrel {

std::string WWWVantrel::JoinParameters(const Parameters& dic)
{
    std::string text;
    for (const auto& [key, value] : dic) {
        if (!text.empty())
            text += '&';
        text += key + "=" + value;
    }
    return text;
}

std::string WWWVantrel::GetParametar(const Parameters& dic)
{
    return UrlEscaper::Escape(Encryptor::Encrypt(JoinParameters(dic)));
}

} // namespace Vantrel
