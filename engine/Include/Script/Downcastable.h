#pragma once

namespace Corvath
{

// A value unique to a class, naming it in a downcast.
using ClassKey = const void*;

template <typename Class> ClassKey ClassKeyOf()
{
    static const char key = 0;
    return &key;
}

// Base of classes that answer checked downcasts by class identity. Script glue gets a LuaObject back from a
// userdata and asks it for the class the method belongs to.
class Downcastable
{
public:
    virtual ~Downcastable() = default;

    // The class name; it also names the class's metatable in every Lua state.
    virtual const char* GetTypeName() const = 0;

    // This object as the class that key names, when that is its own class or one of its bases; otherwise
    // null. A class answers its own key and passes any other to its base class.
    virtual void* DowncastTo(ClassKey key) = 0;
};

// The object as Class, or null when it is null or not a Class.
template <typename Class> Class* Downcast(Downcastable* object)
{
    return object == nullptr ? nullptr : static_cast<Class*>(object->DowncastTo(ClassKeyOf<Class>()));
}

} // namespace Corvath
