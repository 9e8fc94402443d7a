#pragma once
#include "model/MouseProfile.h"

// The profile of this product's mice: the allowed-function rules and the two lighting snapshots. Every profile
// in the configuration is one of these.
class CMirtProfile : public CMouseProfile {
public:
    CMirtProfile() = default;
    explicit CMirtProfile(const wchar_t* name) : CMouseProfile(name) {}
    // A copy has the same settings and id, but never a valid lighting snapshot.
    CMirtProfile(const CMirtProfile& other);

    bool IsFunctionAllowed(uint32_t function, int button) const override;
    void GetAllowedFunctions(std::vector<int>& out, int button) const override;

    void StoreLightingSnapshot1() override { m_snapshot1 = TakeLightingSnapshot(); }
    void StoreLightingSnapshot2() override { m_snapshot2 = TakeLightingSnapshot(); }
    const LightingSnapshot& GetLightingSnapshot1() const override { return m_snapshot1; }
    const LightingSnapshot& GetLightingSnapshot2() const override { return m_snapshot2; }
    bool RestoreLightingSnapshot(const LightingSnapshot& snapshot) override;

protected:
    bool IsKeyFunctionAllowed(uint32_t function) const override { return IsFunctionAllowed(function, 0); }

private:
    LightingSnapshot TakeLightingSnapshot() const;

    LightingSnapshot m_snapshot1;
    LightingSnapshot m_snapshot2;
};
