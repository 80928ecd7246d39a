/*
 * Checks how a C++ object holds on to the Lua table that implements it, and how its use count ends
 * it. The fixture binds a table and then drops the script's own reference, which leaves a weak
 * entry in `watch` to tell whether the binding alone keeps the table alive.
 */
#include "Script/LuaImplemented.h"

#include "SandboxState.h"
#include "ScriptedCondition.h"

#include <gtest/gtest.h>

namespace
{

class LuaImplementedTest : public testing::Test
{
protected:
    // m_Sandbox and m_Destroyed are declared before m_Condition, so both are ready when its
    // initializer uses them.
    LuaImplementedTest() : m_Condition(new ScriptedCondition(m_Sandbox.get(), m_Destroyed))
    {
        EXPECT_EQ(m_Sandbox.Run("implementation = { check = function(self) return true end }\n"
                                "watch = setmetatable({}, { __mode = 'v' })\n"
                                "watch.table = implementation"),
                  "");
        lua_getglobal(L(), "implementation");
        m_Condition->BindTable();
        EXPECT_EQ(m_Sandbox.Run("implementation = nil"), "");
    }

    // This body runs before the members are destroyed, so the condition is released while the
    // state is still open. A test that released it already has set m_Destroyed.
    ~LuaImplementedTest() override
    {
        if (!m_Destroyed)
        {
            m_Condition->Release();
        }
    }

    lua_State* L() const { return m_Sandbox.get(); }

    // Whether the table bound above still exists after a full collection.
    bool TableSurvivesCollection()
    {
        lua_gc(L(), LUA_GCCOLLECT, 0);
        lua_getglobal(L(), "watch");
        lua_getfield(L(), -1, "table");
        const bool alive = lua_istable(L(), -1);
        lua_pop(L(), 2);
        return alive;
    }

    SandboxState m_Sandbox;
    bool m_Destroyed = false;
    ScriptedCondition* m_Condition;
};

TEST_F(LuaImplementedTest, BindingPopsTheTableAndPushTableGivesItBack)
{
    EXPECT_EQ(lua_gettop(L()), 0);

    m_Condition->PushTable();
    lua_getglobal(L(), "watch");
    lua_getfield(L(), -1, "table");
    EXPECT_TRUE(lua_rawequal(L(), -1, -3));
}

TEST_F(LuaImplementedTest, HasMethodPushesTheFieldOrNil)
{
    EXPECT_TRUE(m_Condition->HasMethod("check"));
    EXPECT_EQ(lua_gettop(L()), 1);
    EXPECT_EQ(lua_type(L(), -1), LUA_TFUNCTION);

    // A missing field still leaves a nil on the stack, so the caller has one value to pop either
    // way.
    EXPECT_FALSE(m_Condition->HasMethod("reset"));
    EXPECT_EQ(lua_gettop(L()), 2);
    EXPECT_TRUE(lua_isnil(L(), -1));
}

TEST_F(LuaImplementedTest, TheConditionAndItsImplementationShareOneUserdata)
{
    m_Condition->PushSelf();
    static_cast<Condition*>(m_Condition)->Push(L());
    EXPECT_TRUE(lua_rawequal(L(), -1, -2));
}

TEST_F(LuaImplementedTest, TheBindingKeepsTheTableUntilTheObjectIsDestroyed)
{
    EXPECT_TRUE(TableSurvivesCollection());

    m_Condition->Release();

    EXPECT_TRUE(m_Destroyed);
    EXPECT_FALSE(TableSurvivesCollection());
}

TEST_F(LuaImplementedTest, ReleaseDeletesOnlyWithTheLastUse)
{
    // The uses go from 1 to 2, back to 1, and then to 0, where the object is deleted.
    m_Condition->AddRef();
    m_Condition->Release();
    EXPECT_FALSE(m_Destroyed);

    m_Condition->Release();
    EXPECT_TRUE(m_Destroyed);
}

} // namespace
