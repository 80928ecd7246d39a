/*
 * Checks the tie between a C++ object and the userdata that stands for it in a Lua state: when a
 * push makes a new userdata or finds the old one, who keeps it alive, and how either side learns
 * that the other is gone. Tests push a Beacon or Silent, drop references or force a collection,
 * then push again and read the counters. The later part covers the metatable helpers and the
 * values that LuaToObject must turn down.
 */
#include "Script/LuaObject.h"

#include "Beacon.h"
#include "SandboxState.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Corvath::LuaObject;
using Corvath::LuaToObject;

class LuaObjectTest : public testing::Test
{
protected:
    lua_State* L() const { return m_Sandbox.get(); }

    void Collect() { lua_gc(L(), LUA_GCCOLLECT, 0); }

    // Destroyed after the test body's locals, so objects made in a test go while the state is open
    // unless the test closes it itself.
    SandboxState m_Sandbox;
};

TEST_F(LuaObjectTest, PushingTwiceGivesTheSameUserdata)
{
    Beacon beacon(7);
    beacon.Push(L());
    beacon.Push(L());

    EXPECT_EQ(lua_type(L(), -1), LUA_TUSERDATA);
    EXPECT_TRUE(lua_rawequal(L(), -1, -2));
    EXPECT_EQ(LuaToObject(L(), -1), &beacon);
    // OnPushed ran for the push that made the userdata; the second push found it and left the
    // count at 1.
    EXPECT_EQ(beacon.PushedCount(), 1);
}

TEST_F(LuaObjectTest, ScriptsCallTheClassMethods)
{
    Beacon beacon(3);
    beacon.Push(L());
    m_Sandbox.SetGlobal("beacon");

    EXPECT_EQ(m_Sandbox.Run("assert(beacon:Channel() == 3)"), "");
    EXPECT_EQ(m_Sandbox.Run("local sum = 0\n"
                            "for i in beacon:Countdown() do sum = sum + i end\n"
                            "assert(sum == 1 + 2 + 3, sum)"),
              "");
}

TEST_F(LuaObjectTest, EachStateGetsItsOwnUserdataAndDestroyingTheObjectDetachesAll)
{
    SandboxState other;
    auto beacon = std::make_unique<Beacon>(5);
    for (lua_State* state : {L(), other.get()})
    {
        beacon->Push(state);
        lua_setglobal(state, "kept");
    }
    EXPECT_EQ(beacon->PushedCount(), 2);
    lua_getglobal(L(), "kept");
    lua_getglobal(other.get(), "kept");
    // The blocks belong to different states, so their addresses are compared; lua_rawequal works
    // within one state.
    EXPECT_NE(lua_touserdata(L(), -1), lua_touserdata(other.get(), -1));

    beacon.reset();

    EXPECT_EQ(LuaToObject(L(), -1), nullptr);
    EXPECT_EQ(LuaToObject(other.get(), -1), nullptr);
    // The dead userdata still has its metatable, so Channel is found and called; it is Self that
    // raises the error, and Run returns its text.
    EXPECT_NE(m_Sandbox.Run("kept:Channel()").find("NULL reference"), std::string::npos);
}

TEST_F(LuaObjectTest, DestroyingTheObjectLetsTheStateCollectItsUserdata)
{
    auto beacon = std::make_unique<Beacon>(1);
    beacon->Push(L());
    m_Sandbox.SetGlobal("beacon");
    // The weak table does not keep the userdata, and the global is cleared before collecting. What
    // holds it here is the tie to the living object, and destroying the object has to undo that.
    ASSERT_EQ(m_Sandbox.Run("watch = setmetatable({ beacon }, { __mode = 'v' })\n"
                            "beacon = nil\n"
                            "collectgarbage()\n"
                            "assert(watch[1] ~= nil, 'collected while the object lives')"),
              "");

    beacon.reset();

    EXPECT_EQ(m_Sandbox.Run("collectgarbage()\n"
                            "assert(watch[1] == nil, 'kept after the object went')"),
              "");
}

TEST_F(LuaObjectTest, ProgramOwnedUserdataLivesAsLongAsTheObject)
{
    Beacon beacon(1);
    beacon.Push(L());
    lua_pop(L(), 1);
    Collect();

    // A count still at 1 shows that this push found the first userdata, although no script value
    // referred to it during the collection.
    beacon.Push(L());
    EXPECT_EQ(beacon.PushedCount(), 1);
    EXPECT_EQ(beacon.CollectedCount(), 0);
}

TEST_F(LuaObjectTest, ScriptOwnedUserdataIsCollectedWhenScriptsDropIt)
{
    Beacon beacon(1, true);
    beacon.Push(L());
    lua_pop(L(), 1);
    Collect();
    EXPECT_EQ(beacon.CollectedCount(), 1);

    // Collection ended the userdata, not the C++ object, which is a local here. The next push
    // therefore makes a second userdata for the same object.
    beacon.Push(L());
    EXPECT_EQ(beacon.PushedCount(), 2);
    EXPECT_EQ(LuaToObject(L(), -1), &beacon);
}

TEST_F(LuaObjectTest, ScriptOwnedObjectWithoutTheCollectionHandlerIsKept)
{
    // Its userdata could not report being collected, so the state keeps it.
    auto silent = std::make_unique<Silent>(true);
    silent->Push(L());
    lua_pop(L(), 1);
    Collect();

    silent->Push(L());
    EXPECT_EQ(silent->PushedCount(), 1);
    silent.reset();
    EXPECT_EQ(LuaToObject(L(), -1), nullptr);
}

TEST_F(LuaObjectTest, AScriptCallingTheCollectorItselfOnlyKillsThatUserdata)
{
    // getmetatable reaches "__gc"; the object must not be left with a userdata that no longer answers.
    Beacon beacon(6);
    beacon.Push(L());
    m_Sandbox.SetGlobal("old");
    // The handler runs while `old` is still referenced, so the block stays in memory but no longer
    // leads to the object.
    ASSERT_EQ(m_Sandbox.Run("getmetatable(old).__gc(old)"), "");
    EXPECT_EQ(beacon.CollectedCount(), 1);

    beacon.Push(L());
    m_Sandbox.SetGlobal("new");
    // Indexing `old` still finds Channel through the metatable; the call then fails in Self, which
    // pcall reports as false.
    EXPECT_EQ(m_Sandbox.Run("assert(not rawequal(old, new))\n"
                            "assert(new:Channel() == 6)\n"
                            "assert(not pcall(old.Channel, old))"),
              "");
}

TEST_F(LuaObjectTest, ClassThatRegistersNothingGetsAUserdataWithoutMetatable)
{
    Silent silent;
    silent.Push(L());

    EXPECT_EQ(lua_type(L(), -1), LUA_TUSERDATA);
    EXPECT_EQ(lua_getmetatable(L(), -1), 0);
    EXPECT_EQ(LuaToObject(L(), -1), &silent);
}

TEST_F(LuaObjectTest, ClosingTheStateDetachesItsUserdata)
{
    auto beacon = std::make_unique<Beacon>(1);
    auto silent = std::make_unique<Silent>();
    beacon->Push(L());
    silent->Push(L());

    // Close also clears the sandbox's pointer, so the fixture's destructor does not close the
    // state twice.
    m_Sandbox.Close();

    EXPECT_EQ(beacon->CollectedCount(), 1);
    // Silent's userdata has no metatable and so no __gc of its own; its object must hear of the
    // closing all the same.
    EXPECT_EQ(silent->CollectedCount(), 1);
    // Destroying them now must not reach into the closed state.
    beacon.reset();
    silent.reset();
}

// Pushes onto the state that made the call, which is the coroutine's own when a script calls it
// from inside one.
int PushUpvalueBeacon(lua_State* state)
{
    static_cast<Beacon*>(lua_touserdata(state, lua_upvalueindex(1)))->Push(state);
    return 1;
}

// The first push happens on the coroutine's lua_State, which is collected before the second push
// and before the beacon is destroyed. Anything still tied to that thread would fail in one of
// those two steps.
TEST_F(LuaObjectTest, CoroutinesShareTheStatesUserdataAndMayDieFirst)
{
    auto beacon = std::make_unique<Beacon>(2);
    lua_pushlightuserdata(L(), beacon.get());
    lua_pushcclosure(L(), &PushUpvalueBeacon, 1);
    m_Sandbox.SetGlobal("fetch");

    ASSERT_EQ(m_Sandbox.Run("local co = coroutine.create(function() return fetch() end)\n"
                            "local ok, fetched = coroutine.resume(co)\n"
                            "assert(ok, fetched)\n"
                            "first = fetched\n"
                            "co = nil\n"
                            "collectgarbage()\n"
                            "assert(rawequal(first, fetch()))"),
              "");

    beacon.reset();
    lua_getglobal(L(), "first");
    EXPECT_EQ(LuaToObject(L(), -1), nullptr);
}

TEST_F(LuaObjectTest, ACopyIsAnotherObjectWithItsOwnUserdata)
{
    Beacon original(4);
    original.Push(L());
    // The implicit copy takes over Beacon's channel and counters, but the tie to a userdata must
    // stay behind; otherwise destroying the copy would detach the original.
    auto copy = std::make_unique<Beacon>(original);
    copy->Push(L());

    EXPECT_FALSE(lua_rawequal(L(), -1, -2));
    EXPECT_EQ(LuaToObject(L(), -1), copy.get());
    copy.reset();
    EXPECT_EQ(LuaToObject(L(), -2), &original);
}

TEST_F(LuaObjectTest, AssignmentKeepsTheTargetsOwnUserdata)
{
    Beacon source(1);
    Beacon target(2);
    source.Push(L());
    target.Push(L());

    // The channel becomes 1, yet the target must still answer to the userdata it had. After the
    // next push the stack holds the source's at -3 and the target's at -2 and -1.
    target = source;
    target.Push(L());

    EXPECT_TRUE(lua_rawequal(L(), -1, -2));
    EXPECT_EQ(LuaToObject(L(), -3), &source);
}

TEST_F(LuaObjectTest, NewMetatableFindsAnExistingOneAndIndexesItself)
{
    LuaObject::NewMetatable("Shared", L());
    LuaObject::NewMetatable("Shared", L());
    EXPECT_TRUE(lua_rawequal(L(), -1, -2));

    // With __index naming the metatable itself, methods stored in it are found through the
    // userdata.
    lua_getfield(L(), -1, "__index");
    EXPECT_TRUE(lua_rawequal(L(), -1, -2));
}

// Does no work: its address is what the test compares.
int CustomCollector(lua_State*)
{
    return 0;
}

TEST_F(LuaObjectTest, SetGcMetamethodKeepsAnExistingCollector)
{
    LuaObject::NewMetatable("OwnCollector", L());
    lua_pushcfunction(L(), &CustomCollector);
    lua_setfield(L(), -2, "__gc");

    LuaObject::SetGcMetamethod(L());

    lua_getfield(L(), -1, "__gc");
    EXPECT_EQ(lua_tocfunction(L(), -1), &CustomCollector);
}

TEST_F(LuaObjectTest, SetGcMetamethodFillsAMissingCollector)
{
    LuaObject::NewMetatable("NoCollector", L());

    LuaObject::SetGcMetamethod(L());

    lua_getfield(L(), -1, "__gc");
    EXPECT_EQ(lua_type(L(), -1), LUA_TFUNCTION);
}

int Marker(lua_State*)
{
    return 0;
}

struct MethodListCase
{
    // Also serves as the test's name suffix, so it keeps to letters and digits as GoogleTest
    // requires.
    const char* name;
    std::vector<luaL_Reg> methods;
};

void PrintTo(const MethodListCase& c, std::ostream* out)
{
    *out << c.name;
}

// LuaObjectTest is a plain fixture, so the parameter comes in through WithParamInterface instead
// of TestWithParam.
class RegisterMethodsList : public LuaObjectTest, public testing::WithParamInterface<MethodListCase>
{
};

TEST_P(RegisterMethodsList, StopsAtTheFirstEntryWithoutFunctionOrName)
{
    lua_newtable(L());
    LuaObject::RegisterMethods(L(), GetParam().methods);

    lua_getfield(L(), -1, "First");
    EXPECT_EQ(lua_tocfunction(L(), -1), &Marker);
    // The table has moved to -2 because the field read before it is still on the stack.
    lua_getfield(L(), -2, "After");
    EXPECT_TRUE(lua_isnil(L(), -1));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RegisterMethodsList,
    testing::Values(MethodListCase{"NullFunction",
                                   {{"First", &Marker}, {"Gap", nullptr}, {"After", &Marker}}},
                    MethodListCase{"EmptyName", {{"First", &Marker}, {"", &Marker}, {"After", &Marker}}},
                    MethodListCase{"NullName", {{"First", &Marker}, {nullptr, &Marker}, {"After", &Marker}}}),
    [](const testing::TestParamInfo<MethodListCase>& info) { return info.param.name; });

// Values that are not an object's userdata.
struct ForeignValueCase
{
    const char* name;
    // Must leave the value under test on top of the stack, where the test reads index -1.
    std::function<void(lua_State*)> push;
};

void PrintTo(const ForeignValueCase& c, std::ostream* out)
{
    *out << c.name;
}

class LuaToObjectOfForeignValue : public LuaObjectTest, public testing::WithParamInterface<ForeignValueCase>
{
};

TEST_P(LuaToObjectOfForeignValue, GivesNull)
{
    GetParam().push(L());
    EXPECT_EQ(LuaToObject(L(), -1), nullptr);
}

// Size must be at least 4, the bytes of the first word. The rest is filled with 0xAB, so the
// contents do not depend on what the memory held before.
void PushUserdataStartingWith(lua_State* state, uint32_t firstWord, size_t size)
{
    void* const memory = lua_newuserdata(state, size);
    std::memset(memory, 0xAB, size);
    std::memcpy(memory, &firstWord, sizeof(firstWord));
}

// Shared by the last two cases, which differ from a normal full userdata in other ways: one block
// is just 4 bytes long, the other value is a light userdata.
constexpr uint32_t kObjectTag = 0x4C75617E;

INSTANTIATE_TEST_SUITE_P(
    Values, LuaToObjectOfForeignValue,
    testing::Values(ForeignValueCase{"Number", [](lua_State* s) { lua_pushnumber(s, 42); }},
                    ForeignValueCase{"NumericString", [](lua_State* s) { lua_pushliteral(s, "42"); }},
                    ForeignValueCase{"String", [](lua_State* s) { lua_pushliteral(s, "~auL and more"); }},
                    ForeignValueCase{"Nil", [](lua_State* s) { lua_pushnil(s); }},
                    ForeignValueCase{"Table", [](lua_State* s) { lua_newtable(s); }},
                    ForeignValueCase{"OtherUserdata",
                                     [](lua_State* s) { PushUserdataStartingWith(s, 0x12345678, 16); }},
                    ForeignValueCase{"TaggedButTooShort",
                                     [](lua_State* s) { PushUserdataStartingWith(s, kObjectTag, 4); }},
                    ForeignValueCase{"LightUserdata",
                                     [](lua_State* s)
                                     {
                                         // Static because a light userdata holds a bare pointer:
                                         // the array has to outlive this call. Its 16 bytes leave
                                         // the kind of value, not a short block, as the reason for
                                         // null.
                                         static const uint32_t tagged[4] = {kObjectTag, 0, 0, 0};
                                         lua_pushlightuserdata(s, const_cast<uint32_t*>(tagged));
                                     }}),
    [](const testing::TestParamInfo<ForeignValueCase>& info) { return info.param.name; });

} // namespace
