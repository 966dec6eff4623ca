#include "framework/LogAndroidGridge.h"

#include "engine/core/Log.h"

namespace Vantrel {

namespace {

void WriteLine(const std::string& tag, const std::string& msg)
{
    engine::Log::Info(tag + " - " + msg);
}

} // namespace

void LogAndroidGridge::d(bool, const std::string& tag, const std::string& msg)
{
    WriteLine(tag, msg);
}

void LogAndroidGridge::e(bool, const std::string& tag, const std::string& msg)
{
    WriteLine(tag, msg);
}

void LogAndroidGridge::i(bool, const std::string& tag, const std::string& msg)
{
    WriteLine(tag, msg);
}

void LogAndroidGridge::w(bool, const std::string& tag, const std::string& msg)
{
    WriteLine(tag, msg);
}

} // namespace Vantrel
