/*
 * Keeps a JSON object and reads its values through text: the number and boolean getters parse what
 * GetString returns, so 5 and "5" read alike.
 */
#include "online/PDictionary.h"

#include <charconv>

namespace Vantrel {
namespace {

template <class Number>
Number Parse(const std::string& text)
{
    Number value {};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12" gives 12, while "12abc", "", " 12" and a value out
    // of range give 0.
    return error == std::errc() && end == text.data() + text.size() ? value : Number {};
}

} // namespace

PDictionary::PDictionary(const Json& data)
{
    if (data.is_object())
        entries_ = data;
}

std::string PDictionary::GetString(const std::string& key) const
{
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return "";
    // Values other than strings come back as their JSON text, so 3.0 reads as "3.0" here and as 0
    // through GetInt.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

bool PDictionary::GetBool(const std::string& key) const
{
    const std::string text = GetString(key);
    return text == "true" || text == "True";
}

int32_t PDictionary::GetInt(const std::string& key) const
{
    return Parse<int32_t>(GetString(key));
}

int64_t PDictionary::GetLong(const std::string& key) const
{
    return Parse<int64_t>(GetString(key));
}

float PDictionary::GetFloat(const std::string& key) const
{
    return Parse<float>(GetString(key));
}

PDictionary PDictionary::GetDictionary(const std::string& key) const
{
    const auto it = entries_.find(key);
    // An entry that is not a map also gives an empty dictionary, through the constructor's check.
    return it == entries_.end() ? PDictionary() : PDictionary(*it);
}

void PDictionary::SetProperty(const std::string& key, Json value)
{
    entries_[key] = std::move(value);
}

std::string PDictionary::ToString() const
{
    return Has("name") ? GetString("name") : "No name field for type: " + TypeName();
}

} // namespace Vantrel
