// Access to members by name, standing in for reflection: a type declares the members it lets be
// read and written by name, each as a field or a property (a getter and, when writable, a
// setter over std::any), and callers read them with a cast to the type they expect. A value of
// another type is a cast error (std::bad_any_cast); a member no type declared reads as none.
// Declarations are looked up by the object's exact (dynamic) type. Main
// thread.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>

namespace Vantrel {

class ObjectExt {
public:
    enum class MemberKind { Field, Property };
    struct Member {
        MemberKind kind;
        std::function<std::any(const void*)> get;
        std::function<void(void*, const std::any&)> set;  // empty: read-only
    };

    // Declares a member of Owner. Setter may be empty for a read-only property.
    template <class Owner, class Value>
    static void Declare(MemberKind kind, const std::string& name, std::function<Value(const Owner&)> getter,
                        std::function<void(Owner&, const Value&)> setter = {})
    {
        Member member{kind, [getter](const void* o) { return std::any(getter(*static_cast<const Owner*>(o))); }, {}};
        if (setter)
            member.set = [setter](void* o, const std::any& v) {
                setter(*static_cast<Owner*>(o), std::any_cast<const Value&>(v));
            };
        Table()[std::type_index(typeid(Owner))][{kind, name}] = std::move(member);
    }

    // The public property read and cast to T; none when it is missing or holds no value.
    template <class T, class Object>
    static std::optional<T> GetPropValue(const Object& src, const std::string& propName)
    {
        return Read<T>(Find(typeid(src), MemberKind::Property, propName), &src);
    }
    template <class T, class Object>
    static void SetPropValue(Object& src, const std::string& propName, const T& val)
    {
        Write(Find(typeid(src), MemberKind::Property, propName), &src, val);
    }
    template <class T, class Object>
    static void SetFieldValue(Object& src, const std::string& fieldName, const T& val)
    {
        Write(Find(typeid(src), MemberKind::Field, fieldName), &src, val);
    }
    template <class Object>
    static bool HasProperty(const Object& src, const std::string& propName)
    {
        return Find(typeid(src), MemberKind::Property, propName) != nullptr;
    }

    static const Member* Find(const std::type_info& type, MemberKind kind, const std::string& name);

    template <class T>
    static std::optional<T> Read(const Member* member, const void* object)
    {
        if (!member) return std::nullopt;
        const std::any value = member->get(object);
        if (!value.has_value()) return std::nullopt;
        return std::any_cast<T>(value);
    }
    template <class T>
    static void Write(const Member* member, void* object, const T& val)
    {
        if (member && member->set) member->set(object, std::any(val));
    }

    // Forgets every declaration. For tests.
    static void Reset() { Table().clear(); }

private:
    using Key = std::pair<MemberKind, std::string>;
    static std::map<std::type_index, std::map<Key, Member>>& Table();
};

} // namespace Vantrel
