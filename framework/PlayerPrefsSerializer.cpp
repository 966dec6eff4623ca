/*
 * Turns JSON trees into Base64 text over CBOR bytes and back, with the reading side built as a row
 * of gates: length, Base64, a dry parse that only counts depth, then the real parse. The first
 * gate that fails logs its reason and yields nothing, so a caller gets a whole tree or none.
 */
#include "framework/PlayerPrefsSerializer.h"

#include "engine/storage/Preferences.h"
#include "framework/Base64.h"

#include <cstdint>

namespace Vantrel {

namespace {

using Json = nlohmann::json;

// A first pass over the bytes that stops the reader as soon as nesting goes too deep, so
// the tree is only built from data whose depth is known to be bounded.
class DepthCheck {
public:
    explicit DepthCheck(std::size_t maxDepth) : maxDepth_(maxDepth) {}

    // Each callback returns true to let the reader go on; plain values have no effect on the
    // depth.
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
    bool string(Json::string_t&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t) { return Enter(); }
    bool key(Json::string_t&) { return true; }
    bool end_object() { return Leave(); }
    bool start_array(std::size_t) { return Enter(); }
    bool end_array() { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&)
    {
        return false;
    }

private:
    // Counts before comparing, so with a limit of 64 the 64th open level passes and the 65th stops
    // the reader.
    bool Enter() { return ++depth_ <= maxDepth_; }
    bool Leave()
    {
        --depth_;
        return true;
    }

    std::size_t maxDepth_;
    std::size_t depth_ = 0;
};

std::optional<Json> Refuse(const std::string& why)
{
    Diagnostics::Debugger::LogError("PlayerPrefsSerializer.Decode: " + why);
    return std::nullopt;
}

} // namespace

std::string PlayerPrefsSerializer::EncodeTree(const Json& tree)
{
    const std::vector<std::uint8_t> bytes = Json::to_cbor(tree);
    return Base64::Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<Json> PlayerPrefsSerializer::DecodeTree(const std::string& serialized)
{
    // Empty text reads as nothing stored and gets no error line.
    if (serialized.empty()) {
        return std::nullopt;
    }
    // Checked before any decoding: 1,048,576 characters can yield at most 786,432 bytes.
    if (serialized.size() > kMaxEncodedChars) {
        return Refuse("stored text too long");
    }
    std::string bytes;
    try {
        bytes = Base64::Decode(serialized);
    } catch (const Base64Error&) {
        return Refuse("stored text is not Base64");
    }
    DepthCheck check(kMaxDepth);
    if (!Json::sax_parse(bytes, &check, nlohmann::detail::input_format_t::cbor)) {
        return Refuse("stored data is malformed or nested too deeply");
    }
    // The last argument turns off exceptions, so a failure comes back as a discarded value; the
    // one before it demands that all input is used up.
    Json tree = Json::from_cbor(bytes, true, false);
    if (tree.is_discarded()) {
        return Refuse("stored data is malformed");
    }
    return tree;
}

void PlayerPrefsSerializer::StoreText(const std::string& prefKey, const std::string& text)
{
    engine::Preferences::SetString(prefKey, text);
}

std::optional<std::string> PlayerPrefsSerializer::LoadText(const std::string& prefKey)
{
    if (!engine::Preferences::HasKey(prefKey)) {
        // HasKey tells a missing key from a stored empty text, which GetString alone would blur.
        return std::nullopt;
    }
    return engine::Preferences::GetString(prefKey, "");
}

} // namespace Vantrel
