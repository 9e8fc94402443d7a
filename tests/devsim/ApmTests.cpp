// The adaptive-power group of the test configuration: offered only with the switch on, stages kept in threshold
// order, a taken threshold refused, a threshold that would reach a neighbour refused with E_ACCESSDENIED, button
// values for buttons 1..16.
#include "DevSimTestSupport.h"

namespace {

class DevSimApmTest : public DevSimTest {
protected:
    ComPtr<IApmStageList> List() { return DeviceFeature<IApmStageList>(); }
    // Returns 0 when the index has no stage, so a missing stage shows up as a mismatch with the
    // expected threshold.
    DWORD Threshold(IApmStageList* list, DWORD index)
    {
        ComPtr<IApmStage> stage;
        DWORD threshold = 0;
        if (SUCCEEDED(list->GetStage(index, stage.GetAddressOf())))
            stage->GetThreshold(&threshold);
        return threshold;
    }
};

TEST_F(DevSimApmTest, OfferedOnlyInTheTestConfiguration)
{
    EXPECT_FALSE(List()) << "no shipped model has the group";
    ASSERT_HRESULT_SUCCEEDED(m_control->SetApmOffered(TRUE));
    // The group is asked of all three models below, so each has to be attached first.
    AttachAll();
    for (Model model : {Model::WirelessMouse, Model::ChargingDock, Model::WiredMouse})
        EXPECT_TRUE(DeviceFeature<IApmStageList>(model)) << static_cast<int>(model);
    ComPtr<IApmButtonSettings> buttons;
    // The button settings come from a query on the list object itself, not from a feature request
    // of their own.
    EXPECT_HRESULT_SUCCEEDED(List().As(buttons)) << "the button settings are on the list object";
    ASSERT_HRESULT_SUCCEEDED(m_control->Reset());
    EXPECT_FALSE(List()) << "a reset turns the test configuration off";
}

TEST_F(DevSimApmTest, StagesStayInThresholdOrderBetweenTheirNeighbours)
{
    ASSERT_HRESULT_SUCCEEDED(m_control->SetApmOffered(TRUE));
    ComPtr<IApmStageList> list = List();
    ASSERT_TRUE(list);
    ComPtr<IApmStage> a, b, c, again;
    // Added as 50, 10, 30 so that reading back 10, 30, 50 proves sorting by threshold rather than
    // by time of adding.
    ASSERT_HRESULT_SUCCEEDED(list->AddStage(50, a.GetAddressOf()));
    ASSERT_HRESULT_SUCCEEDED(list->AddStage(10, b.GetAddressOf()));
    ASSERT_HRESULT_SUCCEEDED(list->AddStage(30, c.GetAddressOf()));
    EXPECT_HRESULT_FAILED(list->AddStage(30, again.GetAddressOf())) << "a taken threshold";
    EXPECT_EQ(Threshold(list.Get(), 0), 10u);
    EXPECT_EQ(Threshold(list.Get(), 1), 30u);
    EXPECT_EQ(Threshold(list.Get(), 2), 50u);
    ComPtr<IApmStage> past;
    EXPECT_HRESULT_FAILED(list->GetStage(3, past.GetAddressOf())) << "the enumeration ends with a failure";

    struct Row {
        DWORD threshold;
        HRESULT result;
    };
    // Stage c starts at 30 between 10 and 50, and both limits are exclusive: 50 and 10 are
    // refused, 49 and 11 accepted. The accepted rows really move the stage, and the neighbours
    // stay the limits wherever it stands. The last row must put it back to 30, since the check
    // after the removal expects that value.
    const Row rows[] = {{50, E_ACCESSDENIED},
                        {60, E_ACCESSDENIED},
                        {10, E_ACCESSDENIED},
                        {5, E_ACCESSDENIED},
                        {49, S_OK},
                        {11, S_OK},
                        {30, S_OK}};
    for (const Row& row : rows)
        EXPECT_EQ(c->SetThreshold(row.threshold), row.result) << row.threshold;

    ASSERT_HRESULT_SUCCEEDED(c->SetValue(77));
    // Removing the stage at 10 moves the others down, so 30 goes from index 1 to index 0.
    ASSERT_HRESULT_SUCCEEDED(list->RemoveStage(b.Get()));
    EXPECT_EQ(Threshold(list.Get(), 0), 30u);
    DWORD value = 0;
    // The ComPtr keeps the object alive after its stage has left the list, so the call is still
    // valid and reports the loss through its result.
    EXPECT_HRESULT_FAILED(b->GetValue(&value)) << "a removed stage's object fails cleanly";
}

TEST_F(DevSimApmTest, ButtonValuesForButtonsOneToSixteen)
{
    ASSERT_HRESULT_SUCCEEDED(m_control->SetApmOffered(TRUE));
    ComPtr<IApmButtonSettings> buttons;
    ASSERT_HRESULT_SUCCEEDED(List().As(buttons));
    ASSERT_HRESULT_SUCCEEDED(buttons->SetValue1(1, 5));
    // Buttons 1 and 16 are the ends of the range, and 0 and 17 below lie just outside it. The
    // accepted calls use values 1 and 3, the refused ones value 2, so each of the three accessor
    // pairs is touched.
    ASSERT_HRESULT_SUCCEEDED(buttons->SetValue3(16, 9));
    DWORD v = 0;
    ASSERT_HRESULT_SUCCEEDED(buttons->GetValue1(1, &v));
    EXPECT_EQ(v, 5u);
    ASSERT_HRESULT_SUCCEEDED(buttons->GetValue3(16, &v));
    EXPECT_EQ(v, 9u);
    EXPECT_EQ(buttons->SetValue2(0, 1), E_INVALIDARG);
    EXPECT_EQ(buttons->GetValue2(17, &v), E_INVALIDARG);
}

}  // namespace
