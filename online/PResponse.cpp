/*
 * Builds the results that the client hands back for its own failures and turns error codes into
 * readable text. The factories fill only the code and, for connection problems, an override
 * message; the text is looked up when errormessage is called, so a result carries no copy of the
 * table's wording. All lookups go through one constant table, and a code without an entry still
 * yields a printable text.
 */
#include "online/PResponse.h"

#include <map>

namespace Vantrel {
namespace {

const std::map<int32_t, const char*>& ErrorTexts()
{
    // Built on the first lookup and kept for the life of the process. The codes have gaps, 202 for
    // example, so a reader must search by key and not treat the number as an index.
    static const std::map<int32_t, const char*> texts = {
        { 0, "Nothing went wrong!" },
        { 1, "General error, this typically means the player is unable to connect to the server" },
        { 2, "Invalid game credentials. Make sure you use the right public and private keys" },
        { 3, "Request timed out" },
        { 4, "Invalid request" },
        { 100, "GeoIP API has been disabled for this game" },
        { 200, "Leaderboard API has been disabled for this game" },
        { 201, "The player's name wasn't provided" },
        { 203, "Player is banned from submitting scores in this game" },
        { 204, "Score was not saved because it was not the player's best, you can allow players to have more than one "
               "score by specifying allowduplicates=true in your save options" },
        { 207, "The leaderboard table wasn't provided" },
        { 300, "GameVars API has been disabled for this game" },
        { 400, "Level sharing API has been disabled for this game" },
        { 401, "Invalid rating (must be 1 - 10)" },
        { 402, "Player has already rated that level" },
        { 403, "Missing level name" },
        { 404, "Missing level id" },
        { 405, "Level already exists" },
        { 500, "Achievements API has been disabled for this game" },
        { 501, "Missing playerid" },
        { 502, "Missing player name" },
        { 503, "Missing achievementid" },
        { 504, "Invalid achievementid or achievement key" },
        { 505, "Player already had the achievement, you can overwrite old achievements with overwrite=true or save "
               "each time the player is awarded with allowduplicates=true" },
        { 506, "Player already had the achievement and it was overwritten or a duplicate was saved successfully" },
        { 600, "Newsletter API has been disabled for this game" },
        { 601, "MailChimp API Key has not been configured" },
        { 602, "MailChimp API returned an error" },
    };
    return texts;
}

} // namespace

std::string PResponse::TextOf(int32_t code)
{
    const auto& texts = ErrorTexts();
    const auto it = texts.find(code);
    // A missing code is a normal case: -1 and 202 both give "Unknown error...", while 203 gives
    // the ban text. Testing against end() first matters, since dereferencing it would be
    // undefined.
    return it == texts.end() ? "Unknown error..." : it->second;
}

std::string PResponse::errormessage() const
{
    // An empty override counts as no override, so a failure made with an empty message still shows
    // the text of its code.
    return overridemessage.empty() ? TextOf(errorcode) : overridemessage;
}

PResponse PResponse::Error(int32_t code)
{
    PResponse response;
    response.errorcode = code;
    return response;
}

PResponse PResponse::GeneralError()
{
    // The code -1 has no entry in the table, so this result reads as "Unknown error...".
    return Error(kGeneralErrorCode);
}

PResponse PResponse::GeneralError(const std::string& message)
{
    // The overload with a message uses code 1 instead of -1. Callers that compare codes therefore
    // see a connection failure, and clearing the message would bring back the text of code 1.
    PResponse response = Error(kConnectionErrorCode);
    response.overridemessage = message;
    return response;
}

} // namespace Vantrel
