// Keeps an append-only log file within a size bound. Before a write that would take the file
// past its bound, the file is moved aside to "<file>.1" (replacing the older one) and a fresh
// file begins, so a log never holds more than twice its bound on disk (a single line longer
// than the bound still gets a file of its own). The writers of log
// files (the event logs, the crash reports) ask it before they append.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace engine {

class LogRotation {
public:
    // "<file>.1".
    static std::filesystem::path AsidePath(const std::filesystem::path& file);
    // Makes room for incoming bytes: moves file aside when its size plus incoming would exceed
    // maxBytes. False only when the file is full and cannot be moved (warned once per file):
    // the caller then drops the write, so the bound holds even then.
    static bool MakeRoom(const std::filesystem::path& file, std::uintmax_t maxBytes, std::size_t incoming);
};

}  // namespace engine
