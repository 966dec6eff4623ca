// A section of the game-backend API that the client knows by name but whose calls this game
// never makes (leaderboards, player levels, geo-IP, achievements, newsletter). Dravix makes
// one of each at initialisation.
#pragma once

#include <string>

namespace Vantrel {

class PSection {
public:
    explicit PSection(std::string section) : section_(std::move(section)) {}
    virtual ~PSection() = default;

    const std::string& section() const { return section_; }

private:
    std::string section_;
};

} // namespace Vantrel
