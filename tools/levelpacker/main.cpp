// levelpacker SOURCE.json OUTPUT.bin: packs one level-data set for the game's resources.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "LevelSource.h"

namespace {

constexpr std::streamoff kMaxSourceBytes = 1 << 20;

// Leaves text untouched when it returns false. An empty file counts as read and is turned down
// later by Parse, as empty text is not valid JSON.
bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg reports a failure as -1, so the lower bound catches it; a file of exactly 1048576
    // bytes is still accepted.
    if (size < 0 || size > kMaxSourceBytes) {
        return false;
    }
    // Without going back to the start, the copy below would begin at the end and find nothing.
    in.seekg(0, std::ios::beg);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    // Kept beside the target so that the rename stays within one directory.
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            return false;
        }
    }
    // Replace in one step so an interrupted build never leaves half a resource behind.
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace

// Returns 2 for wrong usage and 1 for a reported failure. The output path is not touched until
// parsing and serializing have succeeded.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: levelpacker SOURCE.json OUTPUT.bin\n";
        return 2;
    }
    const std::string sourcePath = argv[1];
    const std::string outputPath = argv[2];

    std::string text;
    if (!ReadFile(sourcePath, text)) {
        std::cerr << sourcePath << ": cannot read (missing or larger than 1 MiB)\n";
        return 1;
    }
    std::string bytes;
    try {
        const leveldata::Root root = LevelSource::Parse(text);
        if (!root.SerializeToString(&bytes)) {
            std::cerr << sourcePath << ": cannot serialize\n";
            return 1;
        }
    } catch (const LevelSourceError& error) {
        std::cerr << sourcePath << ": " << error.what() << "\n";
        return 1;
    }
    if (!WriteFile(outputPath, bytes)) {
        std::cerr << outputPath << ": cannot write\n";
        return 1;
    }
    return 0;
}
