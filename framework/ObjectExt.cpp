/*
 * Looks up members by exact type first, then by kind and name, in one table that is built on first
 * use and shared by the whole process.
 */
#include "framework/ObjectExt.h"

#include "engine/core/ProcessState.h"

namespace Vantrel {

std::map<std::type_index, std::map<ObjectExt::Key, ObjectExt::Member>>& ObjectExt::Table()
{
    static std::map<std::type_index, std::map<Key, Member>> table;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&ObjectExt::Reset);
    return table;
}

const ObjectExt::Member* ObjectExt::Find(const std::type_info& type, MemberKind kind, const std::string& name)
{
    // Using find instead of operator[] keeps a failed lookup from adding an empty entry for the
    // type.
    const auto members = Table().find(std::type_index(type));
    if (members == Table().end()) return nullptr;
    const auto found = members->second.find({kind, name});
    // Map nodes do not move, so the pointer survives later insertions but not the removal of its
    // entry.
    return found == members->second.end() ? nullptr : &found->second;
}

} // namespace Vantrel
