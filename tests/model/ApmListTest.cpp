/*
 * Exercises CAPMList, which keeps its entries ordered by upper bound and uses that bound as the
 * unique key.
 */
#include "model/ApmList.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint32_t> UpperBounds(const CAPMList& list)
{
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetAt(i)->m_upper);
    return out;
}

TEST(ApmList, StaysSortedByUpperBoundAndRefusesDuplicates)
{
    CAPMList list;
    EXPECT_TRUE(list.Add(3, 21, 30));
    EXPECT_TRUE(list.Add(1, 0, 10));
    EXPECT_TRUE(list.Add(2, 11, 20));
    // The value 9 and lower bound 15 are new; the upper bound 20 alone causes the refusal.
    EXPECT_FALSE(list.Add(9, 15, 20));

    // Added as 30, 10, 20, read back as 10, 20, 30.
    EXPECT_EQ(UpperBounds(list), (std::vector<uint32_t>{10, 20, 30}));
    ASSERT_NE(list.FindByUpper(20), nullptr);
    EXPECT_EQ(list.FindByUpper(20)->m_value, 2);
    // 25 lies inside 21 to 30, but the lookup matches exact upper bounds only.
    EXPECT_EQ(list.FindByUpper(25), nullptr);
    EXPECT_EQ(list.GetAt(3), nullptr);
}

TEST(ApmList, CopyIsDeepAndDeleteAllEmpties)
{
    CAPMList list;
    list.Add(1, 0, 10);
    CAPMList copy(list);
    list.GetAt(0)->m_value = 7;
    EXPECT_EQ(copy.GetAt(0)->m_value, 1);

    list.DeleteAll();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(copy.GetCount(), 1u);
}

}  // namespace
