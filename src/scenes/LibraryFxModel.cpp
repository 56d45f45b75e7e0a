// The FX library menus: class rows in a fixed order per kind, each class's libraries collected under
// the data lock and sorted and listed after it.
#include "LibraryFxModel.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "FXLibMenuItem.h"
#include "Library.h"
#include "LibraryManager.h"
#include "LibraryManagerRecipient.h"
#include "MenuItem.h"
#include "MenuItemCompare.h"
#include "MenuModel.h"

#include <QHash>
#include <QMutexLocker>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The row order of these tables is the row order of the menu.
struct sClassRow {
    int classType;
    const char* name;
};

constexpr sClassRow kClassicClasses[] = {
    {FXCT_EMPTY_RACK, "Empty Rack"}, {FXCT_REVERBS, "Reverbs"},       {FXCT_DELAYS, "Delays"},
    {FXCT_MODULATORS, "Modulators"}, {FXCT_GATED_VERB, "Gated Verb"}, {FXCT_SUB_HARMONICS, "Sub Harmonics"},
    {FXCT_DE_ESSER, "De-Esser"},     {FXCT_DYNAMIC_EQ, "Dynamic EQ"}, {FXCT_MULTI_BAND_COMP, "Multi Band Comp"},
};

// A class added here must also lie between FXCT_SPACES_REVERB and FXCT_ESSENTIAL_SATURATOR, or
// ClassListed keeps its libraries out of this menu. The empty rack is the exception and stands in
// both tables.
constexpr sClassRow kDUVClasses[] = {
    {FXCT_EMPTY_RACK, "Empty Rack"},
    {FXCT_SPACES_REVERB, "Spaces Reverb"},
    {FXCT_ESSENTIAL_SPACES, "Essential Spaces"},
    {FXCT_PLATE_REVERB, "Plate Reverb"},
    {FXCT_ESSENTIAL_PLATE, "Essential Plate"},
    {FXCT_VOCAL_TUNER, "Vocal Tuner"},
    {FXCT_VOCAL_GRIDDER, "Vocal Gridder"},
    {FXCT_VOCAL_SHIFTER, "Vocal Shifter"},
    {FXCT_VOCAL_HARMONISER_2, "Vocal Harmoniser 2"},
    {FXCT_VOCAL_HARMONISER_4, "Vocal Harmoniser 4"},
    {FXCT_AMP_CAB_DISTORTION, "Amp & Cab Distortion"},
    {FXCT_SATURATOR, "Saturator"},
    {FXCT_ESSENTIAL_SATURATOR, "Essential Saturator"},
};

// The key is a class type in one table and a program type in the other, so a key is meaningful
// only with its own table.
struct sIconRow {
    int key;
    const char* source;
};

// Serves both kinds of menu with complete sources, so FxClassIcon passes an empty prefix.
constexpr sIconRow kClassIcons[] = {
    {FXCT_REVERBS, "qrc:/FXLib_ReverbsIcon"},
    {FXCT_DELAYS, "qrc:/FXLib_DelaysIcon"},
    {FXCT_MODULATORS, "qrc:/FXLib_ModulatorsIcon"},
    {FXCT_GATED_VERB, "qrc:/FXLib_GatedVerbsIcon"},
    {FXCT_SUB_HARMONICS, "qrc:/FXLib_SubHarmonicsIcon"},
    {FXCT_DE_ESSER, "qrc:/FXLib_DeEssersIcon"},
    {FXCT_DYNAMIC_EQ, "qrc:/FXLib_DynamicsEQIcon"},
    {FXCT_MULTI_BAND_COMP, "qrc:/FXLib_MultiBandCompIcon"},
    {FXCT_SPACES_REVERB, "qrc:/FXLib_ReverbsIcon"},
    {FXCT_ESSENTIAL_SPACES, "qrc:/FXLib_VerbE"},
    {FXCT_PLATE_REVERB, "qrc:/FXLib_ReverbsIcon"},
    {FXCT_ESSENTIAL_PLATE, "qrc:/FXLib_VerbE"},
    {FXCT_VOCAL_TUNER, "qrc:/FXLib_VocalTuner"},
    {FXCT_VOCAL_GRIDDER, "qrc:/FXLib_VocalGridder"},
    {FXCT_VOCAL_SHIFTER, "qrc:/FXLib_VocalShifter"},
    {FXCT_VOCAL_HARMONISER_2, "qrc:/FXLib_Harm2"},
    {FXCT_VOCAL_HARMONISER_4, "qrc:/FXLib_Harm4"},
    {FXCT_AMP_CAB_DISTORTION, "qrc:/FXLib_Distortion"},
    {FXCT_SATURATOR, "qrc:/FXLib_Saturator"},
    {FXCT_ESSENTIAL_SATURATOR, "qrc:/FXLib_SaturatorE"},
    {FXCT_EMPTY_RACK, "qrc:/FXLib_EmptyRackIcon"},
};

// Program type to the icon's name below the FX image folder.
constexpr sIconRow kProgramIcons[] = {
    {1, "ZID_Icon"},
    {2, "ZID_Icon"},
    {3, "ZID_Icon"},
    {4, "ZID_Icon"},
    {5, "ZID_Icon"},
    {6, "Flange_Icon"},
    {7, "Chorus_Icon"},
    {8, "ADT_Icon"},
    {9, "SymphChorus_Icon"},
    {10, "UnderTone_Icon"},
    {11, "GatedVerb_Icon"},
    {12, "Phaser_Icon"},
    {13, "DeEsser_Icon"},
    {14, "VocalShifter_Icon"},
    {15, "EmptyRack_Icon"},
    {16, "EmptyRack_Icon"},
    {17, "DynEQ4_Icon"},
    {18, "MultiBD4_Icon"},
    {19, "MultiBD3_Icon"},
    {21, "BBD_Icon"},
    {22, "StereoDelay_Icon"},
    {23, "Echo_Icon"},
    {28, "Spaces"},
    {29, "Plate_Icon"},
    {30, "VocalTuner_Icon"},
    {32, "VocalShifter_Icon"},
    {34, "QuadHarmoniser_Icon"},
    {35, "DualHarmoniser_Icon"},
    {36, "VocalShifter_Icon"},
    {37, "MIDIHarmoniser_Icon"},
    {40, "VocalGridder_Icon"},
    {42, "AmpCab_Icon"},
    {43, "Saturator_Icon"},
    {45, "RhythmDelay_Icon"},
    {46, "EssentialSaturator_Icon"},
    {47, "EssentialSpacesRoom_Icon"},
    {48, "EssentialPlate_Icon"},
    {49, "EssentialSpacesHall_Icon"},
    {50, "EssentialVocalPlate_Icon"},
};

constexpr const char* kProgramIconFolder = "qrc:/VODaz/FX/";

// N is deduced from the array, so rows can be added without a count to update. Should a key appear
// twice, the later row replaces the earlier. With the program folder as prefix, the row for key 6
// becomes "qrc:/VODaz/FX/Flange_Icon".
template <std::size_t N> QHash<int, QString> IconTable(const sIconRow (&rows)[N], const char* prefix)
{
    QHash<int, QString> table;
    for (const sIconRow& row : rows)
        table.insert(row.key, QString::fromLatin1(prefix) + QString::fromLatin1(row.source));
    return table;
}

// The FX preset name a library carries in its settings, up to its terminator.
QString FXPresetName(const cLibrary& Library)
{
    const UBYTE* name = Library.GetLibrary().mData.mFX.mName;
    // The array's size bounds the search: a name that fills the whole field has no terminator, and
    // a plain strlen would read on past it.
    const std::size_t length =
        ::strnlen(reinterpret_cast<const char*>(name), sizeof Library.GetLibrary().mData.mFX.mName);
    return QString::fromLatin1(reinterpret_cast<const char*>(name), qsizetype(length));
}

} // namespace

// Index travels with the copy because the skipped libraries leave gaps: FX libraries at 2 and 5
// give two copies, numbered 2 and 5.
void cLibraryFxModel::CopyIfFX(const cLibrary& Library, int Index, std::vector<std::pair<int, cLibrary>>& Copies)
{
    // Only the valid FX libraries are listed: the others are not worth a copy.
    if (Library.IsValid() && Library.GetType() == LIB_FX)
        Copies.emplace_back(Index, Library);
}

// Only the class rows are made here. The libraries come with the first Rebuild, since CollectItems
// is pure virtual and cannot be called from this constructor.
cLibraryFxModel::cLibraryFxModel(QObject* Parent, bool IsDUV)
    : QObject(Parent), mLibraries(cLibraryManager::SystemRecipient()), mIsDUV(IsDUV),
      mModel(new cMenuModel(QStringLiteral("FX Library"), this))
{
    // A generic lambda, because the two tables are arrays of different lengths and so of different
    // types.
    auto add = [this](const auto& rows) {
        for (const sClassRow& row : rows)
            AddClassItem(QString::fromLatin1(row.name), row.classType);
    };
    if (mIsDUV)
        add(kDUVClasses);
    else
        add(kClassicClasses);
    // The rows come from the list and not from mClassItems, which is ordered by class type and
    // would lose the table's order.
    mModel->AppendItems(mNewClassItems);
    mNewClassItems.clear();
}

cLibraryFxModel::~cLibraryFxModel() = default;

QString cLibraryFxModel::FxClassIcon(int ClassType)
{
    // Built once, on the first call, and shared by all models.
    static const QHash<int, QString> table = IconTable(kClassIcons, "");
    return table.value(ClassType);
}

QString cLibraryFxModel::FxProgramIcon(int ProgType)
{
    // A type with no row, such as 20, gives an empty string.
    static const QHash<int, QString> table = IconTable(kProgramIcons, kProgramIconFolder);
    return table.value(ProgType);
}

// The first row of a class wins; a repeated class type is ignored. Each class item carries its own
// sub-model as child object, and other methods here cast that object back without a check, so
// nothing else may be set there.
void cLibraryFxModel::AddClassItem(const QString& Name, int ClassType)
{
    if (mClassItems.contains(ClassType))
        return;
    auto* item = new cMenuItem(Name, QString(), FxClassIcon(ClassType), ClassType, 0, true, mModel->items());
    item->setChildObject(new cMenuModel(Name, this));
    mClassItems.insert(ClassType, item);
    mNewClassItems.append(item);
}

cMenuModel* cLibraryFxModel::MenuModelForFXClassType(eFXClassType ClassType) const
{
    const cMenuItem* item = mClassItems.value(ClassType, nullptr);
    if (!item) {
        LOG_ERROR("%s FXClassTypes:%d IsDUV:%d", "MenuModelForFXClassType", int(ClassType), int(mIsDUV));
        return nullptr;
    }
    return static_cast<cMenuModel*>(item->childObject());
}

// Decides which of the two menus lists a class. A class inside the range sets duvClass and is
// taken only by the DUV model, one outside it only by the classic model; the empty rack goes to
// both. Refusing the other kind's classes here also keeps MenuModelForFXClassType from logging an
// error for each of them.
bool cLibraryFxModel::ClassListed(int ClassType) const
{
    if (ClassType == 0 || ClassType == FXCT_MIDI_HARMONISER || ClassType == FXCT_RHYTHM_DELAY)
        return false;
    if (ClassType == FXCT_EMPTY_RACK)
        return true;
    const bool duvClass = ClassType >= FXCT_SPACES_REVERB && ClassType <= FXCT_ESSENTIAL_SATURATOR;
    return duvClass == mIsDUV;
}

// Needs no lock when given a copy. The item is only put in Pending; Rebuild moves it into the
// sub-model.
void cLibraryFxModel::AddLibraryItem(const cLibrary& Library, PendingItems& Pending, int Index)
{
    // The FX part of the data is read below only once the type is known to be LIB_FX.
    if (!Library.IsValid() || Library.GetType() != LIB_FX)
        return;
    const auto progType = static_cast<eMVFXProgType>(Library.GetLibrary().mData.mFX.mProgType);
    const int classType = cFXRecipient::FXClassTypeFromProgType(progType);
    if (!ClassListed(classType))
        return;
    // Looked up before the item is made, because the default LibraryItem takes its parent from the
    // sub-model.
    cMenuModel* subModel = MenuModelForFXClassType(static_cast<eFXClassType>(classType));
    if (!subModel)
        return;
    QList<iQtMenuItemInterface*>& list = Pending[classType];
    // A library without a name of its own is shown under the preset name in its FX settings.
    QString text = QString::fromStdString(Library.GetName());
    if (text.isEmpty())
        text = FXPresetName(Library);
    list.append(LibraryItem(text, progType, Index, subModel));
}

iQtMenuItemInterface* cLibraryFxModel::LibraryItem(const QString& Text, int ProgType, int Index, cMenuModel* SubModel)
{
    return new cFXLibMenuItem(Text, FxProgramIcon(ProgType), LIB_FX, ProgType, Index, true, SubModel->items());
}

// CollectItems runs before any sub-model is changed: the user model sorts from the rows still
// shown, and emptying them first would lose that order.
void cLibraryFxModel::Rebuild()
{
    PendingItems pending;
    CollectItems(pending);
    if (mKeepsItems) {
        // Each class is assigned, also one with nothing pending, for which value() gives an empty
        // list. That is how the last library of a class leaves the menu.
        for (auto it = mClassItems.cbegin(); it != mClassItems.cend(); ++it)
            if (auto* subModel = static_cast<cMenuModel*>(it.value()->childObject()))
                subModel->items()->assign(pending.value(it.key()));
        return;
    }
    // All classes are emptied first, so one that has lost its libraries does not keep old rows.
    for (cMenuItem* classItem : std::as_const(mClassItems))
        if (auto* subModel = static_cast<cMenuModel*>(classItem->childObject()))
            subModel->items()->clear();
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        // Without this test an unknown class would give a null item, which is dereferenced next.
        if (it.key() == 0 || !mClassItems.contains(it.key()))
            continue;
        if (auto* subModel = static_cast<cMenuModel*>(mClassItems.value(it.key())->childObject()))
            subModel->AppendItems(it.value());
    }
}

// Sorts twice, by name and then by program type. For example B of type 7, A of type 8 and C of
// type 7 become A, B, C by name, then B, C, A by type.
void cFactoryLibraryFxModel::CollectItems(PendingItems& Pending)
{
    std::vector<std::pair<int, cLibrary>> copies;
    if (cLibraryManagerRecipient* libraries = Recipient()) {
        QMutexLocker lock(&GetCMNet2System()->DataLock());
        for (std::size_t index = 0; index < libraries->GetFactoryFXLibraryCount(); ++index)
            CopyIfFX(*libraries->GetFactoryFXLibrary(index), int(index), copies);
    }
    // The items are made from the copies, after the lock is released.
    for (const auto& [index, library] : copies)
        AddLibraryItem(library, Pending, index);
    for (auto it = Pending.begin(); it != Pending.end(); ++it) {
        QList<iQtMenuItemInterface*>& list = it.value();
        std::sort(list.begin(), list.end(), [](const iQtMenuItemInterface* a, const iQtMenuItemInterface* b) {
            return a->buttonText() < b->buttonText();
        });
        // Every item of a list is of the list's class: reverbs keep the name order.
        if (it.key() == FXCT_REVERBS)
            continue;
        // It must be a stable sort: a plain one could undo the name order among items of the same
        // program type.
        std::stable_sort(list.begin(), list.end(), [](const iQtMenuItemInterface* a, const iQtMenuItemInterface* b) {
            return a->progType() < b->progType();
        });
    }
}

// Collects like the factory model, but the order starts from the rows now shown in the sub-model,
// so this must run while they are still in place.
void cUserLibraryFxModel::CollectItems(PendingItems& Pending)
{
    std::vector<std::pair<int, cLibrary>> copies;
    if (cLibraryManagerRecipient* libraries = Recipient()) {
        QMutexLocker lock(&GetCMNet2System()->DataLock());
        for (std::size_t slot = 0; slot < cLibraryManagerRecipient::kUserSlots; ++slot)
            CopyIfFX(*libraries->GetUserLibrary(slot), int(slot), copies);
    }
    for (const auto& [slot, library] : copies)
        AddLibraryItem(library, Pending, slot);
    for (auto it = Pending.begin(); it != Pending.end(); ++it) {
        // A class without a sub-model is sorted from an empty list.
        const cMenuModel* subModel = MenuModelForFXClassType(static_cast<eFXClassType>(it.key()));
        cMenuItemCompare::SortFromShown(it.value(),
                                        subModel ? subModel->items()->items() : QList<iQtMenuItemInterface*>());
    }
}

// The item's parent is this model and not a sub-model, so it outlives each rebuild and can change
// class. If slot 4 held a delay and now holds a reverb, the same item leaves one sub-model and
// enters the other, with its text, icon and program type set again. The slot index never changes
// and is given only at creation.
iQtMenuItemInterface* cUserLibraryFxModel::LibraryItem(const QString& Text, int ProgType, int Index, cMenuModel*)
{
    // operator[] inserts a null for a slot seen for the first time, and the reference lets the new
    // item be stored in place. The hash must not grow while the reference is in use.
    iQtMenuItemInterface*& item = mSlotItems[Index];
    if (!item)
        item = new cFXLibMenuItem(Text, QString(), LIB_FX, ProgType, Index, true, this);
    item->setButtonText(Text);
    item->setImageSource(FxProgramIcon(ProgType));
    item->setProgType(ProgType);
    return item;
}

#include "moc_LibraryFxModel.cpp"
