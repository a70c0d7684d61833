/*
 * Checks that listeners may be added and removed while a dispatch runs, and that kinds decide who
 * hears it.
 */
#include "engine/core/ListenerList.h"

#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

TEST(ListenerListTest, ChangesDuringADispatchAreSafe) {
    ListenerList<int> list;
    std::vector<int> heard;
    ListenerList<int>::Id second = 0;
    list.Add([&](const int& e) {
        heard.push_back(10 + e);
        list.Remove(second);                                      // removed before its turn: not called
        list.Add([&](const int& x) { heard.push_back(30 + x); }); // hears from the next dispatch on
    });
    second = list.Add([&](const int& e) { heard.push_back(20 + e); });
    // Listens for kind 7 and only once: it gives 41 in the first dispatch and nothing in the
    // second.
    list.Add([&](const int& e) { heard.push_back(40 + e); }, 7, true);
    list.Dispatch(1, 7);
    EXPECT_EQ(heard, (std::vector<int>{11, 41}));
    heard.clear();
    list.Dispatch(2, 7);
    // 32 comes from the listener added during the first dispatch; the one added during this
    // dispatch stays silent.
    EXPECT_EQ(heard, (std::vector<int>{12, 32}));
    EXPECT_FALSE(list.Has(7)); // the one-shot went
    // An empty function is not added, and 0 says so.
    EXPECT_EQ(list.Add(nullptr), 0u);
    list.RemoveAll();
    EXPECT_FALSE(list.Has());
}

TEST(ListenerListTest, KindsFilterListeners) {
    ListenerList<int> list;
    int a = 0;
    int b = 0;
    list.Add([&](const int&) { ++a; }, 1);
    list.Add([&](const int&) { ++b; }, 2);
    list.Dispatch(0, 1);
    list.Dispatch(0, 1);
    list.Dispatch(0, 2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

} // namespace
} // namespace engine
