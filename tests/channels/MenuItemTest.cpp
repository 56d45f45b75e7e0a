// Menu items: the setter rule, the kinds, text swapping, natural ordering and the text container.
#include "MenuItem.h"
#include "FXLibMenuItem.h"
#include "MenuItemCompare.h"
#include "MenuItemStringContainer.h"
#include "SceneMenuItem.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Checks menu items of the plain, FX library and scene kinds through their common interface and
// their Qt properties. A case pairs a property name with its change signal and a write;
// CheckSetters runs the write twice on one item and expects a single announcement. The remaining
// tests build items directly and compare kinds, defaults, swapped texts, sort order and the text
// container that follows an item. The tests share no state: each builds its own items on the
// stack.
struct sSetterCase {
    const char* property;
    const char* signal;
    std::function<void(iQtMenuItemInterface&)> write;
};

// Each setter of a stored property announces a new value once and ignores the same value.
void CheckSetters(iQtMenuItemInterface& item, const std::vector<sSetterCase>& cases)
{
    for (const sSetterCase& c : cases) {
        const QVariant before = item.property(c.property);
        // The SIGNAL macro puts the digit 2 before a signature, so "2buttonTextChanged()" is the
        // string it would give; it can't take a name known only at run time. The empty parentheses
        // match only a signal without arguments.
        QSignalSpy spy(&item, QByteArray("2") + c.signal + "()");
        c.write(item);
        // The first write has to differ from what the constructor stored, so a case uses for
        // instance -4 where the item was built with value 2.
        EXPECT_NE(item.property(c.property), before) << c.property;
        c.write(item);
        EXPECT_EQ(spy.count(), 1) << c.property;
    }
}

} // namespace

TEST(MenuItem, StoredPropertiesFollowTheSetterRule)
{
    // Declared before the item so that it outlives it; the item still refers to child when it is
    // destroyed.
    QObject child;
    cMenuItem item("Text", "Sub", "img.png", 1, 2, true);
    CheckSetters(item, {
                           {"buttonText", "buttonTextChanged", [](auto& i) { i.setButtonText("New"); }},
                           {"subtext", "subtextChanged", [](auto& i) { i.setSubtext("New sub"); }},
                           {"imageSource", "imageSourceChanged", [](auto& i) { i.setImageSource("b.png"); }},
                           {"selectedImageSource", "selectedImageSourceChanged",
                            [](auto& i) { i.setSelectedImageSource("s.png"); }},
                           {"type", "typeChanged", [](auto& i) { i.setType(9); }},
                           {"value", "valueChanged", [](auto& i) { i.setValue(-4); }},
                           {"enabled", "enabledChanged", [](auto& i) { i.setEnabled(false); }},
                           {"childObject", "childObjectChanged", [&child](auto& i) { i.setChildObject(&child); }},
                       });

    // The plain item ignores setProgType and stays silent, which is why progType is missing from
    // its cases above.
    QSignalSpy progType(&item, &iQtMenuItemInterface::progTypeChanged);
    item.setProgType(5);
    EXPECT_EQ(item.progType(), 0);
    EXPECT_EQ(progType.count(), 0);

    // The FX item is the reverse of the plain one: it stores progType and drops the subtext.
    // CheckSetters demands a changed value, so the ignored setter is checked by hand.
    cFXLibMenuItem fx("Hall", "hall.png", 1, 2, 3, true);
    CheckSetters(fx, {
                         {"progType", "progTypeChanged", [](auto& i) { i.setProgType(12); }},
                         {"buttonText", "buttonTextChanged", [](auto& i) { i.setButtonText("Plate"); }},
                         {"value", "valueChanged", [](auto& i) { i.setValue(8); }},
                     });
    QSignalSpy subtext(&fx, &iQtMenuItemInterface::subtextChanged);
    fx.setSubtext("ignored");
    EXPECT_EQ(fx.subtext(), "");
    EXPECT_EQ(subtext.count(), 0);

    cSceneMenuItem scene("Scene 1", 0, 1, 20);
    EXPECT_EQ(scene.crossFade(), 20);
    // Writing by name works through the interface reference the lambdas receive, without needing
    // the scene type.
    CheckSetters(scene, {
                            {"crossFade", "crossFadeChanged", [](auto& i) { i.setProperty("crossFade", 40); }},
                            {"sortIndex", "sortIndexChanged", [](auto& i) { i.setProperty("sortIndex", 3); }},
                            {"cueIndex", "cueIndexChanged", [](auto& i) { i.setProperty("cueIndex", 2); }},
                            {"cueNum", "cueNumChanged", [](auto& i) { i.setProperty("cueNum", "1.5"); }},
                        });
}

TEST(MenuItem, ConstructorsGiveKindAndDefaults)
{
    const cMenuItem plain("A", 7);
    const cMenuItem kinded("B", "b", "i.png", 1, 2, false, 42, nullptr);
    const cSceneMenuItem scene("S", 3, 4, 0);
    const cFXLibMenuItem fx("F", "f.png", 1, 2, 3, true);
    const iQtMenuItemInterface bare;
    struct sCase {
        const iQtMenuItemInterface* item;
        int kind;
        int type;
        int value;
        bool enabled;
    } cases[] = {
        {&plain, 1, 0, 7, true}, {&kinded, 42, 1, 2, false}, {&scene, 3, 3, 4, true},
        {&fx, 0, 1, 3, true},    {&bare, 0, 0, 0, true},
    };
    for (const sCase& c : cases) {
        EXPECT_EQ(c.item->ItemKind(), c.kind) << c.item->buttonText().toStdString();
        EXPECT_EQ(c.item->type(), c.type);
        EXPECT_EQ(c.item->value(), c.value);
        EXPECT_EQ(c.item->enabled(), c.enabled);
    }
    // An empty subtext leaves its separators standing, hence the two blanks after A.
    EXPECT_EQ(plain.toString(), "A  Type:0 Value:7");
    EXPECT_EQ(kinded.toString(), "B b Type:1 Value:2");
    EXPECT_EQ(fx.toString(), "");
}

TEST(MenuItem, SwapTextsExchangesAndAnnouncesOnlyChanges)
{
    cMenuItem item("Front", "Back", 0, 0);
    QSignalSpy text(&item, &iQtMenuItemInterface::buttonTextChanged);
    QSignalSpy sub(&item, &iQtMenuItemInterface::subtextChanged);
    item.SwapTexts();
    EXPECT_EQ(item.buttonText(), "Back");
    EXPECT_EQ(item.subtext(), "Front");
    EXPECT_EQ(text.count(), 1);
    EXPECT_EQ(sub.count(), 1);

    // With equal texts a swap changes neither property. Counts can't be negative, so a sum of 0
    // proves both silent.
    cMenuItem same("Same", "Same", 0, 0);
    QSignalSpy sameText(&same, &iQtMenuItemInterface::buttonTextChanged);
    QSignalSpy sameSub(&same, &iQtMenuItemInterface::subtextChanged);
    same.SwapTexts();
    EXPECT_EQ(sameText.count() + sameSub.count(), 0);
}

TEST(MenuItemCompare, NaturalOrderNumbersByValueAndIgnoresCase)
{
    const cMenuItemCompare less;
    const cMenuItem nine("Scene 9", 0), ten("Scene 10", 0), lower("scene 10", 0), alpha("Alpha", 0);
    EXPECT_TRUE(less(&nine, &ten));
    EXPECT_FALSE(less(&ten, &nine));
    // The two texts differ only in case. False in both directions is how an ordering says that two
    // items are equivalent.
    EXPECT_FALSE(less(&ten, &lower));
    EXPECT_FALSE(less(&lower, &ten));
    // std::sort needs less(x, x) to be false; otherwise the sort below would be undefined.
    EXPECT_FALSE(less(&nine, &nine));

    std::vector<const iQtMenuItemInterface*> sorted{&ten, &nine, &alpha};
    std::sort(sorted.begin(), sorted.end(), less);
    // The pointers are compared, so this proves which object stands where and not just that the
    // texts agree.
    EXPECT_EQ(sorted, (std::vector<const iQtMenuItemInterface*>{&alpha, &nine, &ten}));
}

TEST(MenuItemStringContainer, FollowsTheButtonText)
{
    cMenuItem item("Mute A", 0);
    cMenuItemStringContainer text(&item);
    EXPECT_EQ(text.GetText(), "Mute A");
    QSignalSpy changed(&text, &cStringContainer::textChanged);
    item.setButtonText("Mute B");
    // Placed before the count is read, so that a container listening to both texts would give 2
    // instead of 1.
    item.setSubtext("not followed");
    // ASSERT ends the test here if no signal came, as at(0) would then read outside the spy.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "Mute B");
    EXPECT_EQ(text.GetText(), "Mute B");
}
