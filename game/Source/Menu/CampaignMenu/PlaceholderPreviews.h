#pragma once

#include "Interface/Frame.h"

#include <cstdint>

class CComponent;

// The weapon preview of the item property screen: it keeps the place of a turret's preview beside the hull
// preview and draws nothing. It takes input only as any control does.
class CWeaponPreview : public Corvath::IControl
{
public:
    // Placed at (0, 0) of the parent's client frame.
    CWeaponPreview(Corvath::IFrame* parent, float width, float height);
    // Null for a null parent; otherwise made under the parent and moved into the container when one is
    // given.
    static CWeaponPreview* Create(Corvath::IFrame* container, Corvath::IFrame* parent, float width,
                                  float height);

    void Update() override {}
    void Draw(Corvath::IGraphics&) override {}

    // Kept; nothing is drawn of it.
    void SetComponent(CComponent* component) { m_Component = component; }
    CComponent* GetComponent() const { return m_Component; }

private:
    CComponent* m_Component = nullptr;
};

// The artifact preview of the item property screen: like the weapon preview, a place kept for an artifact.
class CArtifactPreview : public Corvath::IControl
{
public:
    CArtifactPreview(Corvath::IFrame* parent, float width, float height);
    static CArtifactPreview* Create(Corvath::IFrame* container, Corvath::IFrame* parent, float width,
                                    float height);

    void Update() override {}
    void Draw(Corvath::IGraphics&) override {}

    CArtifactPreview* SetArtifact(int32_t artifact)
    {
        m_Artifact = artifact;
        return this;
    }
    int32_t GetArtifact() const { return m_Artifact; }

private:
    int32_t m_Artifact = 0;
};

// The control of the build screen's test flight. Nothing creates it yet: it is a plain control.
class CShipTester : public Corvath::IControl
{
public:
    CShipTester(Corvath::IFrame* parent, float width, float height);
};
