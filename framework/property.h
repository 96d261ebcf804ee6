#pragma once
// A published property: name, kind, default, stored-when rule, getter and
// setter. Declared with the helpers at the bottom, from member pointers or
// lambdas, so that one mechanism serves every class.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace qm {

class TPersistent;
class TComponent;

enum class PropKind {
    Integer,    // 64-bit signed on the wire
    Color,      // integer written by its colour name when it has one
    String,
    Boolean,
    Enum,       // ordinal, written by value name
    Set,        // bit n = member n, written as [name, name]
    StringList, // written as ("line", "line")
    Object,     // a nested persistent object, read and written in place
    Collection, // a nested collection of items
    Event,      // a handler bound by name to a method of the root component
    Reference,  // another component of the same root, written by its name
};

using StringVector = std::vector<std::string>;
using PropValue = std::variant<int64_t, std::string, bool, StringVector>;

struct PropInfo {
    std::string name;
    PropKind kind = PropKind::Integer;
    const StringVector* names = nullptr;            // Enum and Set value names
    std::optional<PropValue> defaultValue;           // none: always stored
    std::function<bool(const TPersistent&)> stored;  // overrides the default rule
    std::function<PropValue(const TPersistent&)> get;
    std::function<void(TPersistent&, const PropValue&)> set;
    std::function<TPersistent*(TPersistent&)> object;  // Object and Collection
    // Event: the bound method's name, and binding by name against the root.
    std::function<std::string(const TPersistent&)> methodName;
    std::function<void(TPersistent&, TComponent& root, const std::string&)> bind;
    // Reference: the component referred to (null: none), and setting it;
    // setting answers false when the component is of the wrong class.
    std::function<TComponent*(const TPersistent&)> referenced;
    std::function<bool(TPersistent&, TComponent*)> refer;

    bool IsStored(const TPersistent& obj) const;
};

namespace prop_detail {

template <class T> struct MemberArg;
template <class R, class C, class A> struct MemberArg<R (C::*)(A)> { using type = std::decay_t<A>; };

template <class C, class V, class Get>
V Read(const TPersistent& obj, const Get& get) {
    const C& c = static_cast<const C&>(obj);
    if constexpr (std::is_member_object_pointer_v<Get>)
        return static_cast<V>(c.*get);
    else
        return static_cast<V>(std::invoke(get, c));
}

template <class C, class V, class Set>
void Write(TPersistent& obj, const Set& set, V value) {
    C& c = static_cast<C&>(obj);
    if constexpr (std::is_member_object_pointer_v<Set>) {
        using Field = std::remove_reference_t<decltype(c.*set)>;
        c.*set = static_cast<Field>(value);
    } else if constexpr (std::is_invocable_v<Set, C&, V>) {
        std::invoke(set, c, value);
    } else {
        // Setters that take an enum or a narrower integer.
        using Arg = typename MemberArg<Set>::type;
        std::invoke(set, c, static_cast<Arg>(value));
    }
}

template <class C, class Get, class Set>
PropInfo Ordinal(std::string name, PropKind kind, Get get, Set set, std::optional<int64_t> def) {
    PropInfo p;
    p.name = std::move(name);
    p.kind = kind;
    if (def) p.defaultValue = PropValue(*def);
    p.get = [get](const TPersistent& o) { return PropValue(Read<C, int64_t>(o, get)); };
    p.set = [set](TPersistent& o, const PropValue& v) { Write<C, int64_t>(o, set, std::get<int64_t>(v)); };
    return p;
}

} // namespace prop_detail

// Declaration helpers. Get is a data member pointer, a const member function
// or a callable taking const C&; Set a data member pointer, a member function
// or a callable taking (C&, value).
template <class C>
struct Published {
    template <class Get, class Setter>
    static PropInfo Integer(std::string name, Get get, Setter set, std::optional<int64_t> def = 0) {
        return prop_detail::Ordinal<C>(std::move(name), PropKind::Integer, get, set, def);
    }
    template <class Get, class Setter>
    static PropInfo Color(std::string name, Get get, Setter set, std::optional<int64_t> def) {
        return prop_detail::Ordinal<C>(std::move(name), PropKind::Color, get, set, def);
    }
    template <class Get, class Setter>
    static PropInfo Enum(std::string name, const StringVector& names, Get get, Setter set, int64_t def) {
        PropInfo p = prop_detail::Ordinal<C>(std::move(name), PropKind::Enum, get, set, def);
        p.names = &names;
        return p;
    }
    template <class Get, class Setter>
    static PropInfo Set(std::string name, const StringVector& names, Get get, Setter set, int64_t def) {
        PropInfo p = prop_detail::Ordinal<C>(std::move(name), PropKind::Set, get, set, def);
        p.names = &names;
        return p;
    }
    template <class Get, class Setter>
    static PropInfo Boolean(std::string name, Get get, Setter set, std::optional<bool> def = false) {
        PropInfo p;
        p.name = std::move(name);
        p.kind = PropKind::Boolean;
        if (def) p.defaultValue = PropValue(*def);
        p.get = [get](const TPersistent& o) { return PropValue(prop_detail::Read<C, bool>(o, get)); };
        p.set = [set](TPersistent& o, const PropValue& v) { prop_detail::Write<C, bool>(o, set, std::get<bool>(v)); };
        return p;
    }
    template <class Get, class Setter>
    static PropInfo String(std::string name, Get get, Setter set, std::optional<std::string> def = std::string()) {
        PropInfo p;
        p.name = std::move(name);
        p.kind = PropKind::String;
        if (def) p.defaultValue = PropValue(*def);
        p.get = [get](const TPersistent& o) { return PropValue(prop_detail::Read<C, std::string>(o, get)); };
        p.set = [set](TPersistent& o, const PropValue& v) {
            prop_detail::Write<C, const std::string&>(o, set, std::get<std::string>(v));
        };
        return p;
    }
    template <class Get, class Setter>
    static PropInfo Strings(std::string name, Get get, Setter set) {
        PropInfo p;
        p.name = std::move(name);
        p.kind = PropKind::StringList;
        p.defaultValue = PropValue(StringVector{});
        p.get = [get](const TPersistent& o) { return PropValue(prop_detail::Read<C, StringVector>(o, get)); };
        p.set = [set](TPersistent& o, const PropValue& v) {
            prop_detail::Write<C, const StringVector&>(o, set, std::get<StringVector>(v));
        };
        return p;
    }
    // A nested persistent owned by the object; Access returns it.
    template <class Access>
    static PropInfo Object(std::string name, Access access, PropKind kind = PropKind::Object) {
        PropInfo p;
        p.name = std::move(name);
        p.kind = kind;
        p.object = [access](TPersistent& o) -> TPersistent* {
            C& c = static_cast<C&>(o);
            if constexpr (std::is_member_object_pointer_v<Access>)
                return &*(c.*access);
            else
                return std::invoke(access, c);
        };
        return p;
    }
    template <class Access>
    static PropInfo Collection(std::string name, Access access) {
        return Object(std::move(name), access, PropKind::Collection);
    }
    // A reference to a component of class T (a form's Menu, a control's
    // PopupMenu); Get returns T*, Set takes T*. None is the default.
    template <class T, class Get, class Setter>
    static PropInfo Reference(std::string name, Get get, Setter set) {
        PropInfo p;
        p.name = std::move(name);
        p.kind = PropKind::Reference;
        p.referenced = [get](const TPersistent& o) -> TComponent* { return prop_detail::Read<C, T*>(o, get); };
        p.refer = [set](TPersistent& o, TComponent* component) {
            T* target = dynamic_cast<T*>(component);
            if (component && !target) return false;
            prop_detail::Write<C, T*>(o, set, target);
            return true;
        };
        return p;
    }
    // Event is a data member of type qm::Event<...>.
    template <class Field>
    static PropInfo Event(std::string name, Field field) {
        PropInfo p;
        p.name = std::move(name);
        p.kind = PropKind::Event;
        p.methodName = [field](const TPersistent& o) { return (static_cast<const C&>(o).*field).MethodName(); };
        p.bind = [field](TPersistent& o, TComponent& root, const std::string& method) {
            (static_cast<C&>(o).*field).BindTo(root, method);
        };
        return p;
    }
};

} // namespace qm
