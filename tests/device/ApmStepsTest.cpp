// The device layer's adaptive-power steps against the stand-in's test configuration (no shipped model has the
// group): stages written and read back, a threshold that would pass its neighbour moved after the later stages
// made room, surplus stages removed, and the button values.
#include "DeviceTestSupport.h"
#include "model/device/DeviceSteps.h"
#include "tests/support/DevSimCalls.h"

#include <vector>

namespace {

struct Stage {
    uint32_t threshold;
    DWORD value;
};

class ApmSteps : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        ASSERT_HRESULT_SUCCEEDED(m_control->SetApmOffered(TRUE));
        m_device = Device(Model::WirelessMouse);
        ASSERT_TRUE(m_device);
        ASSERT_HRESULT_SUCCEEDED(m_device->GetFeature(__uuidof(IApmStageList), m_list.GetVoidAddress()));
    }
    void Put(const std::vector<Stage>& stages)
    {
        for (const Stage& s : stages) {
            ComPtr<IApmStage> stage;
            ASSERT_HRESULT_SUCCEEDED(m_list->AddStage(s.threshold, stage.GetAddressOf()));
            ASSERT_HRESULT_SUCCEEDED(stage->SetValue(s.value));
        }
    }
    std::vector<Stage> OnDevice()
    {
        std::vector<Stage> stages;
        ComPtr<IApmStage> stage;
        for (DWORD i = 0; SUCCEEDED(m_list->GetStage(i, stage.GetAddressOf())); ++i) {
            Stage s{};
            DWORD threshold = 0;
            stage->GetThreshold(&threshold);
            stage->GetValue(&s.value);
            s.threshold = threshold;
            stages.push_back(s);
        }
        return stages;
    }
    static void Configure(IMouseConfig& config, const std::vector<Stage>& stages)
    {
        int32_t lower = 0;
        for (const Stage& s : stages) {
            ASSERT_TRUE(config.AddApmStage(static_cast<int32_t>(s.value), lower, s.threshold));
            lower = static_cast<int32_t>(s.threshold);
        }
    }

    ComPtr<IDevice> m_device;
    ComPtr<IApmStageList> m_list;
};

bool operator==(const Stage& a, const Stage& b)
{
    return a.threshold == b.threshold && a.value == b.value;
}
void PrintTo(const Stage& s, std::ostream* out)
{
    *out << s.threshold << ":" << s.value;
}

TEST_F(ApmSteps, StagesWriteToTheDeviceAndReadBack)
{
    const std::vector<Stage> wanted = {{20, 1}, {50, 2}, {80, 3}};
    CMirtConfig config;
    Configure(config, wanted);
    ASSERT_TRUE(WriteApmStages(m_device.Get(), config));
    EXPECT_EQ(OnDevice(), wanted);

    CMirtConfig read;
    ASSERT_TRUE(ReadApmStages(m_device.Get(), read));
    ASSERT_EQ(read.GetApmStageCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        int32_t lower = -1, value = -1;
        uint32_t upper = 0;
        ASSERT_TRUE(read.GetApmStageBounds(i, lower, upper));
        ASSERT_TRUE(read.GetApmStageValue(i, value));
        EXPECT_EQ(upper, wanted[i].threshold);
        EXPECT_EQ(lower, i == 0 ? 0 : static_cast<int32_t>(wanted[i - 1].threshold));
        EXPECT_EQ(static_cast<DWORD>(value), wanted[i].value);
    }
}

TEST_F(ApmSteps, AThresholdRefusedForPassingItsNeighbourIsSetAfterTheLaterStagesMoveUp)
{
    Put({{10, 7}, {20, 7}, {30, 7}});
    const std::vector<Stage> wanted = {{40, 1}, {50, 2}, {60, 3}};
    CMirtConfig config;
    Configure(config, wanted);
    CDevSimCalls calls(m_control.Get());
    calls.Clear();
    ASSERT_TRUE(WriteApmStages(m_device.Get(), config)) << calls.Narrow();
    EXPECT_EQ(OnDevice(), wanted);
    const std::vector<std::wstring> refused = calls.CallsOf(L"IApmStage::SetThreshold");
    ASSERT_FALSE(refused.empty());
    EXPECT_EQ(refused.front(), L"wireless IApmStage::SetThreshold(40) = 0x80070005")
        << "the first try passes stage 2 and is refused\n"
        << calls.Narrow();
}

TEST_F(ApmSteps, SurplusStagesGoAndMissingOnesAreAdded)
{
    struct Case {
        const char* name;
        std::vector<Stage> before, wanted;
    };
    const Case cases[] = {
        {"fewer wanted", {{10, 1}, {20, 2}, {30, 3}, {40, 4}}, {{25, 5}}},
        {"more wanted", {{90, 1}}, {{15, 1}, {35, 2}, {95, 3}}},
        {"none wanted", {{10, 1}, {20, 2}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_HRESULT_SUCCEEDED(m_control->Reset());
        ASSERT_HRESULT_SUCCEEDED(m_control->SetApmOffered(TRUE));
        Put(c.before);
        CMirtConfig config;
        Configure(config, c.wanted);
        EXPECT_TRUE(WriteApmStages(m_device.Get(), config));
        EXPECT_EQ(OnDevice(), c.wanted);
    }
}

TEST_F(ApmSteps, ButtonValuesOfSpecialRecordsWriteAndReadBack)
{
    CMirtConfig config;
    AssignmentRecord special = MakeRecord(BF_SPECIAL);
    special.target.words[0] = 3;
    special.target.words[1] = 1200;
    special.target.words[2] = 9;
    config.SetSpecialAssignment(4, special);
    ASSERT_TRUE(WriteApmButtons(m_device.Get(), config));
    ComPtr<IApmButtonSettings> buttons;
    ASSERT_HRESULT_SUCCEEDED(m_list.As(buttons));
    DWORD v = 0;
    ASSERT_HRESULT_SUCCEEDED(buttons->GetValue2(4, &v));
    EXPECT_EQ(v, 1200u);

    ASSERT_HRESULT_SUCCEEDED(buttons->SetValue3(4, 11));
    ASSERT_TRUE(ReadApmButtons(m_device.Get(), config));
    AssignmentRecord read;
    config.GetSpecialAssignment(read, 4);
    EXPECT_EQ(read.target.words[0], 3u);
    EXPECT_EQ(read.target.words[2], 11u);
}

TEST_F(ApmSteps, WithoutTheGroupTheStepsFail)
{
    ASSERT_HRESULT_SUCCEEDED(m_control->SetApmOffered(FALSE));
    CMirtConfig config;
    Configure(config, {{20, 1}});
    EXPECT_FALSE(WriteApmStages(m_device.Get(), config));
    EXPECT_FALSE(ReadApmStages(m_device.Get(), config));
}

}  // namespace
