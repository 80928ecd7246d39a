/*
 * Gives each control kind a distinct four-character number, which ties a description record to the
 * control that may read it. A record's constructor, such as SGroupBoxDesc's, stores the code in
 * m_Kind, and a control reads the extended fields only when that equals its own type tag. New
 * codes must also differ from those in GuiCodes.h, since frames use both sets as type tags and
 * event types.
 */
#pragma once

#include "System/FourCC.h"

#include <cstdint>

namespace Corvath
{

// The type tags of the control kinds, which are also the kind tags of their description records and the
// event types the controls raise.
constexpr uint32_t kProgressBarCode = MakeFourCC('p', 'r', 'g', 's');
constexpr uint32_t kPolygonGraphCode = MakeFourCC('p', 'l', 'y', 'g');
constexpr uint32_t kDialogCode = MakeFourCC('d', 'i', 'a', 'l');
constexpr uint32_t kPopupCode = MakeFourCC('p', 'o', 'p', 'u');
constexpr uint32_t kStaticTextCode = MakeFourCC('t', 'e', 'x', 't');
constexpr uint32_t kStaticModelCode = MakeFourCC('s', 'm', 'o', 'd'); // a description kind only
constexpr uint32_t kRadialMenuCode = MakeFourCC('r', 'a', 'd', 'm');
constexpr uint32_t kRadialMenuNodeCode = MakeFourCC('r', 'a', 'd', 'n');
constexpr uint32_t kTrayCode = MakeFourCC('t', 'r', 'a', 'y');
constexpr uint32_t kScrollBoxCode = MakeFourCC('s', 'b', 'o', 'x');
constexpr uint32_t kCheckBoxCode = MakeFourCC('c', 'h', 'k', 'b');
constexpr uint32_t kButtonCode = MakeFourCC('b', 't', 't', 'n');
constexpr uint32_t kScrollbarCode = MakeFourCC('s', 'b', 'a', 'r');
constexpr uint32_t kScrollbarButtonCode = MakeFourCC('s', 'b', 't', 'n');
constexpr uint32_t kScrollbarThumbCode = MakeFourCC('s', 't', 'h', 'm');
constexpr uint32_t kListBoxCode = MakeFourCC('l', 'b', 'o', 'x');
// SDialogDesc also has edge textures and colours but lays them out differently and has no m_Edge,
// so the two kinds need separate codes.
constexpr uint32_t kGroupBoxCode = MakeFourCC('g', 'b', 'o', 'x');
// Has the same letters as 'text' in another order; only their positions keep the two codes apart.
constexpr uint32_t kEditableTextCode = MakeFourCC('e', 't', 'x', 't');
constexpr uint32_t kListElementCode = MakeFourCC('l', 's', 't', 'e');
constexpr uint32_t kSliderCode = MakeFourCC('s', 'l', 'd', 'r');
constexpr uint32_t kTitleBarCode = MakeFourCC('t', 'b', 'a', 'r');
constexpr uint32_t kRadioButtonCode = MakeFourCC('r', 'd', 'i', 'o');

} // namespace Corvath
