// DataContainer<T> holds the level data: a static, lazily loaded root read from the packed
// resource named after the root type (with the data-set postfix when one is set). Used
// throughout the game as DataContainer<Data::Root>; the boot, the pause popup's data-set switch
// and the level editor choose the set and reload it, and the hand, the board and the game
// controller read Data().
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Resources.h"
#include "puzzle/AnalyticsPrefixHook.h"
#include "puzzle/ContextPoolAdapter.h"
#include "puzzle/DataBuilder.h"
#include "puzzle/DataSets.h"
#include "puzzle/JsonDeserializationException.h"
#include "puzzle/JsonFileNotFoundException.h"
#include "puzzle/JsonFileSystem.h"
#include "puzzle/JsonReader.h"
#include "puzzle/JsonWriter.h"
#include "puzzle/ResourceFileSystem.h"

namespace puzzle {

template <class T>
class DataContainer {
public:
    // The loaded root, loading it first when there is none. A failed load leaves none, so the
    // next call tries again; callers must expect no root.
    static std::shared_ptr<T> Data()
    {
        if (!state().instance) {
            state().instance = LoadBinary();
        }
        return state().instance;
    }

    // Reads the packed resource again, dropping every change made in memory.
    static void Reload() { state().instance = LoadBinary(); }
    // No root and the default data set: the next use loads again (tests start here).
    static void Reset() { state() = State{}; }

    // Chooses the data set for later loads (no reload) and the analytics event prefix. Only a
    // known set is accepted (see DataSets); anything else is refused and logged, and the
    // current set stays.
    static bool SetPostfix(const std::string& postfix)
    {
        if (!DataSets::IsKnownPostfix(postfix)) {
            engine::Log::Error("DataContainer.SetPostfix : refused a postfix that names no data set");
            return false;
        }
        engine::Log::Info("DataContainer.SetPostfix : " + postfix);
        state().postfix = postfix;
        ResourceFileSystem::subPath = postfix;
        AnalyticsPrefixHook::Apply("." + postfix);
        return true;
    }

    static const std::string& GetPostfix() { return state().postfix; }

    // "Data.Root.bin", or "Data.Root.A.bin" for set "A".
    static std::string ResourceName()
    {
        const std::string name = T::kFullTypeName;
        return state().postfix.empty() ? name + ".bin" : name + "." + state().postfix + ".bin";
    }

    // Reads and deserializes the packed resource; none (and an error log line) on failure.
    static std::shared_ptr<T> LoadBinary()
    {
        PrepareLoad();
        const std::string name = ResourceName();
        const auto bytes = engine::Resources::ReadBytes(name);
        if (!bytes) {
            engine::Log::Error("DataContainer.LoadBinary : resource not found : " + name);
            return nullptr;
        }
        return FromBytes(*bytes, name);
    }

    // Reads the JSON form (document "Data.Root" of the JSON file system): an empty root when
    // there is none, none when the text does not read.
    static std::shared_ptr<T> Load()
    {
        PrepareLoad();
        const std::string name = T::kFullTypeName;
        const auto started = std::chrono::steady_clock::now();
        std::string text;
        try {
            text = JsonFileSystem::Read(name);
        } catch (const JsonFileNotFoundException& missing) {
            engine::Log::Warning(std::string(missing.what()) + " " + name
                                 + ".Load() Fail, Making empty one");
            return std::make_shared<T>();
        }
        std::shared_ptr<T> result;
        try {
            if (auto parsed = JsonReader::Deserialize<T>(text)) {
                result = std::make_shared<T>(std::move(*parsed));
            } else {
                engine::Log::Error(name + ".txt holds no " + name + " (empty or null); nothing is loaded");
            }
        } catch (const JsonDeserializationException& error) {
            int line = 0;
            int column = 0;
            error.GetLineAndColumn(text, line, column);
            engine::Log::Error("JsonDeserializationException : " + std::string(error.what())
                               + "  on " + name + ".txt Line:" + std::to_string(line)
                               + "  Col:" + std::to_string(column));
        }
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
        engine::Log::Info(name + " Loading done - " + std::to_string(spent.count()));
        return result;
    }

    // Writes target's JSON form through the JSON file system (by default into the writable
    // level store); the result says where it went or why it did not.
    static JsonWriteResult Save(const std::shared_ptr<T>& target)
    {
        if (!target) {
            engine::Log::Error("DataContainer.Save : no root to save");
            return {false, {}, "no level data to save"};
        }
        const std::string name = T::kFullTypeName;
        engine::Log::Info(name + " Saving");
        PrepareBackEnd();
        return JsonFileSystem::Write(name, JsonWriter::Serialize(*target));
    }

    // Writes target's binary file form (zero integers included) to
    // <data folder>/Data/Resources/<type>[.<postfix>].bin.bytes, for tools that make the
    // packed resource.
    static void SaveBinary(const std::shared_ptr<T>& target)
    {
        if (!target) {
            engine::Log::Error("DataContainer.SaveBinary : no root to save");
            return;
        }
        const std::string name = T::kFullTypeName;
        engine::Log::Info(name + "." + state().postfix + " Saving");
        const std::filesystem::path folder = engine::Resources::DataDir() / "Data" / "Resources";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string fileName =
            state().postfix.empty() ? name + ".bin.bytes" : name + "." + state().postfix + ".bin.bytes";
        std::ofstream out(folder / fileName, std::ios::binary | std::ios::trunc);
        out << DataBuilder::Serialize(*target, DataBuilder::ZeroFields::Write);
        if (!out) {
            engine::Log::Error("DataContainer.SaveBinary : cannot write " + fileName);
            return;
        }
        engine::Log::Info(fileName + " Saving Done");
    }

    // Reads the binary form from a file and keeps it as the loaded root (none on failure).
    static void LoadBinaryFromFile(const std::string& fileName)
    {
        PrepareBackEnd();
        engine::Log::Info("start loading down loaded file : " + fileName);
        ContextPoolAdapter::Reset();
        const bool exists = std::filesystem::is_regular_file(fileName);
        engine::Log::Info((exists ? "File Exist : " : "File not Exist : ") + fileName);
        std::string error;
        state().instance = DataBuilder::DeserializeFile(fileName, error);
        if (!state().instance) {
            engine::Log::Error("DataContainer : " + fileName + " : " + error);
        }
    }

private:
    // The JSON package reads through the resource back end unless another one is installed.
    static void PrepareBackEnd()
    {
        if (!JsonFileSystem::HasVaileFileSystem()) {
            JsonFileSystem::SetFileSystem(std::make_unique<ResourceFileSystem>());
        }
    }

    // Every load starts from an empty context pool, so only the holders it makes stay listed.
    static void PrepareLoad()
    {
        PrepareBackEnd();
        ContextPoolAdapter::Reset();
    }

    static std::shared_ptr<T> FromBytes(std::span<const std::uint8_t> bytes, const std::string& source)
    {
        std::string error;
        std::shared_ptr<T> root = DataBuilder::Deserialize(bytes, error);
        if (!root) {
            engine::Log::Error("DataContainer : " + source + " : " + error);
        }
        return root;
    }

    struct State {
        std::shared_ptr<T> instance;
        std::string postfix;
    };

    // Never destroyed: the root lives until the process ends, and its context holders would
    // otherwise unregister from a context pool that static destruction may already have ended.
    static State& state()
    {
        static State* const kState = new State();
        [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&DataContainer::Reset);
        return *kState;
    }
};

} // namespace puzzle
