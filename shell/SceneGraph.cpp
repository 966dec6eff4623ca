/*
 * Turns the scene graph's JSON text into objects, using field tables that pair each JSON key with
 * the member it fills. Get loads the text and hands it to Parse, which also accepts text from
 * elsewhere. Missing, oversized, empty or malformed input is logged and comes back as nullopt, so
 * callers must test the result.
 */
#include "shell/SceneGraph.h"

#include "engine/storage/Resources.h"
#include "framework/Debugger.h"
#include "puzzle/JsonReader.h"

namespace VTCommon {

using Vantrel::Diagnostics::Debugger;

const puzzle::JsonFields<SceneGraph::EmberScene>& SceneGraph::EmberScene::Fields() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const puzzle::JsonFields<EmberScene> fields({
        {"name", &EmberScene::name},
        {"scenes", &EmberScene::scenes},
        {"popups", &EmberScene::popups},
    });
    return fields;
}

const puzzle::JsonFields<SceneGraph>& SceneGraph::Fields() {
    static const puzzle::JsonFields<SceneGraph> fields({
        {"uScenes", &SceneGraph::uScenes},
    });
    return fields;
}

std::optional<SceneGraph> SceneGraph::Get() {
    const std::optional<std::string> text = engine::Resources::Load(kResourceName);
    if (!text) {
        Debugger::LogError("SceneGraph.txt is not exist");
        return std::nullopt;
    }
    // Checked before parsing so that oversized text never reaches the reader; exactly
    // kMaxTextBytes still passes.
    if (text->size() > kMaxTextBytes) {
        Debugger::LogError("SceneGraph.txt is too large");
        return std::nullopt;
    }
    return Parse(*text);
}

std::optional<SceneGraph> SceneGraph::Parse(const std::string& text) {
    try {
        std::optional<SceneGraph> graph = puzzle::JsonReader::Deserialize<SceneGraph>(text);
        // An empty result without an exception is still passed on, after logging.
        if (!graph) Debugger::LogError("SceneGraph.txt holds no graph (empty or null)");
        // Other exception types are not caught here and reach the caller.
        return graph;
    } catch (const puzzle::JsonDeserializationException& e) {
        int line = 0;
        int column = 0;
        e.GetLineAndColumn(text, line, column);
        Debugger::LogError("SceneGraph JsonDeserializationException : " + std::string(e.what()) +
                           " on Line:" + std::to_string(line) + "  Col:" + std::to_string(column));
        return std::nullopt;
    }
}

}  // namespace VTCommon
