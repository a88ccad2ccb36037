/*
 * Gives chosen tab bars an accessible tree of their own, in which the bar is a list and each tab a
 * child that reads its state from the bar when asked. NameTabList marks a bar and installs the
 * factory; when Qt wants an interface for an object, the factory builds the list for a marked bar
 * and returns null for anything else, which leaves it to Qt. Tabs are created on first request and
 * registered with QAccessible, and the list's destructor deletes them by their ids.
 */
#include "lab/TabListAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QMap>
#include <QPointer>
#include <QTabBar>

namespace {

const char* const OwnTabList = "wobblixTabList"; // marks the tab bars given the list below

// A screen reader should get the label without its mnemonic mark: &Runs becomes Runs.
QString Plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

// One tab of the list: no object of its own, only its index in the bar.
class TPageTab : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TPageTab(QTabBar* tabs, int index) : tabs_(tabs), index_(index) {}

    // The QPointer turns null when the bar is deleted, and a bar that loses tabs leaves high
    // indexes behind: with 3 tabs, index 3 is not valid. The methods that read the tab's data test
    // this first.
    bool isValid() const override { return tabs_ != nullptr && index_ < tabs_->count(); }
    QObject* object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid())
            return s;
        const bool current = index_ == tabs_->currentIndex();
        s.focusable = true;
        s.selectable = true;
        s.selected = current;
        // The keyboard focus belongs to the bar as a whole, so its current tab counts as focused
        // while the bar has it.
        s.focused = current && tabs_->hasFocus();
        s.disabled = !tabs_->isTabEnabled(index_);
        s.invisible = !tabs_->isVisible() || !tabs_->isTabVisible(index_);
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            return Plain(tabs_->tabText(index_));
        case QAccessible::Description:
            return tabs_->tabToolTip(index_);
        case QAccessible::Accelerator:
            // Takes the label with its ampersand, from which the mnemonic is found: &Runs gives
            // Alt+R where the platform uses mnemonics.
            return QKeySequence::mnemonic(tabs_->tabText(index_)).toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect tab = tabs_->tabRect(index_);
        // tabRect is in the bar's coordinates, while accessibility works in those of the screen.
        return QRect(tabs_->mapToGlobal(tab.topLeft()), tab.size());
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(tabs_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Qt reaches the press action through this cast; without it the tab would seem to have no
    // actions.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid())
            tabs_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> tabs_;
    int index_;
};

class TTabList : public QAccessibleWidget {
public:
    explicit TTabList(QTabBar* tabs) : QAccessibleWidget(tabs, QAccessible::PageTabList) {}
    ~TTabList() override {
        // Registered interfaces belong to QAccessible's cache, so they are deleted through their
        // ids; a plain delete would leave the cache pointing at freed objects.
        for (QAccessible::Id id : std::as_const(tabs_))
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? widget()->accessibleName() : QAccessibleWidget::text(t);
    }
    int childCount() const override { return Tabs()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= Tabs()->count())
            return nullptr;
        // An index keeps one interface for the list's life, so asking twice gives the same object.
        // An entry left from a removed tab is held back by the range test above and serves again
        // if a tab returns at that index.
        if (const auto found = tabs_.constFind(index); found != tabs_.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto* tab = new TPageTab(Tabs(), index);
        tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Finds only tabs that child() has already handed out, by comparing pointers.
        for (auto it = tabs_.constBegin(); it != tabs_.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int index = Tabs()->tabAt(Tabs()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 ? child(index) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        // An empty bar has the current index -1, for which child() gives null.
        return Tabs()->hasFocus() ? child(Tabs()->currentIndex()) : nullptr;
    }

private:
    // The cast holds because the constructor takes nothing but a QTabBar.
    QTabBar* Tabs() const { return static_cast<QTabBar*>(widget()); }

    // From a tab's index to its registered id; mutable because child() is const yet fills it.
    mutable QMap<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* TabListFactory(const QString&, QObject* object) {
    auto* tabs = qobject_cast<QTabBar*>(object);
    return tabs != nullptr && tabs->property(OwnTabList).toBool() ? new TTabList(tabs) : nullptr;
}

} // namespace

void NameTabList(QTabBar& tabs, const QString& name) {
    // A static is initialized once, so naming several bars installs a single factory; the comma
    // supplies the value it needs.
    static const bool installed = (QAccessible::installFactory(TabListFactory), true);
    (void)installed;
    // Set before the name, whose change is announced to accessibility and may create the bar's
    // interface: the factory must find the mark by then, as Qt keeps the interface it gets.
    tabs.setProperty(OwnTabList, true);
    tabs.setAccessibleName(name);
}
