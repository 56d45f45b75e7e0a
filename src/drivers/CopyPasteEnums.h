// The copy, paste and reset block kinds as QML reads them, through the copy/paste/reset driver's type.
#pragma once

#include "CopyPasteType.h"

#include <QObject>

namespace CopyPasteEnums {
Q_NAMESPACE

// The same kinds the recipient knows, named again only so that the meta-object can list them.
enum eCPRType : std::uint32_t {
    CPR_TYPE_NULL = ::CPR_TYPE_NULL,
    CPR_TYPE_PEQ = ::CPR_TYPE_PEQ,
    CPR_TYPE_PEQ_LF = ::CPR_TYPE_PEQ_LF,
    CPR_TYPE_PEQ_LM = ::CPR_TYPE_PEQ_LM,
    CPR_TYPE_PEQ_HM = ::CPR_TYPE_PEQ_HM,
    CPR_TYPE_PEQ_HF = ::CPR_TYPE_PEQ_HF,
    CPR_TYPE_GEQ = ::CPR_TYPE_GEQ,
    CPR_TYPE_HPF = ::CPR_TYPE_HPF,
    CPR_TYPE_COMP = ::CPR_TYPE_COMP,
    CPR_TYPE_GATE = ::CPR_TYPE_GATE,
    CPR_TYPE_PREAMP = ::CPR_TYPE_PREAMP,
    CPR_TYPE_IPCHANNEL = ::CPR_TYPE_IPCHANNEL,
    CPR_TYPE_MIXCHANNEL = ::CPR_TYPE_MIXCHANNEL,
    CPR_TYPE_DCA_ASSIGN = ::CPR_TYPE_DCA_ASSIGN,
    CPR_TYPE_MIX_SENDS = ::CPR_TYPE_MIX_SENDS,
    CPR_TYPE_SCENE = ::CPR_TYPE_SCENE,
    CPR_TYPE_SCENEFILTER = ::CPR_TYPE_SCENEFILTER,
    NUMBER_OF_CPR_TYPES = ::NUMBER_OF_CPR_TYPES,
};
Q_ENUM_NS(eCPRType)

} // namespace CopyPasteEnums
