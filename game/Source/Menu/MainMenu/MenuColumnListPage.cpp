/*
 * Lays out a page in two steps that share one value: Make adds the header, sizes the body from the
 * interface's scale and aspect and creates its container, then AddList uses those sizes to place
 * the list.
 */
#include "Menu/MainMenu/MenuColumnListPage.h"

#include "Menu/MainMenu/MenuPageBuilder.h"

#include "Interface/Container.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"
#include "Interface/Screen.h"

SMenuColumnListPage SMenuColumnListPage::Make(const CMenuPageBuilder& builder, Corvath::CScreen* const page,
                                              const std::string& header)
{
    Corvath::CInterface& interface = builder.GetInterface();
    builder.AddHeader(page, header);
    const float height = 2.0f * interface.GetScale();
    SMenuColumnListPage body;
    // At scale 10 and aspect 1.5 the full height is 20, which gives a body 29 wide and 17.5 high.
    body.m_Width = height * interface.GetAspect() - 1.0f;
    body.m_Height = 0.9f * height - 0.5f;
    Corvath::CContainer* const container =
        interface.GetFactory()->CreateContainer(page, 0.0f, kContainerY, body.m_Width, body.m_Height);
    if (container != nullptr)
    {
        container->SetAnchor(Corvath::ANCHOR_SOUTH);
    }
    body.m_Inside = container != nullptr ? static_cast<Corvath::IFrame*>(container) : page;
    return body;
}

SMenuColumnListPage::SList SMenuColumnListPage::AddList(const CMenuPageBuilder& builder,
                                                        const std::string& title) const
{
    const float w = m_Width;
    const float h = m_Height;
    SList list;
    // The group is centred in the body but narrower by the column's width: a body 29 wide gives a
    // group of 20.5 and a list of 19.5.
    list.m_Group = builder.AddGroupBox(m_Inside, title, w / 2.0f, h / 2.0f, w - kColumnWidth, h,
                                       Corvath::ANCHOR_NORTH_EAST);
    list.m_List = builder.AddListBox(list.m_Group != nullptr ? list.m_Group->GetClientFrame() : m_Inside,
                                     0.0f, 0.0f, w - kColumnWidth - kGroupInset, h - 1.5f * kGroupInset);
    return list;
}
