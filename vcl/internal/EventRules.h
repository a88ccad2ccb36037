#pragma once
// The application object of the toolkit, with the rules that span widgets:
// - OnExit runs when the focus moves from an edit to another widget of the same window; a menu bar
//   that borrows the focus for its keys is no such widget, but where the focus goes from there
//   counts as leaving the edit that lent it;
// - the dropped click: when a handler run by the focus change of a mouse press shows a dialog, that
//   press (and its release) is not delivered; the focus stays where the press put it.

#include <QApplication>
#include <QPointer>

#include <vector>

class TVclApplication : public QApplication {
    Q_OBJECT
public:
    TVclApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    void ResetRules();

private:
    class Filter;
    void FocusChanged(QWidget* old, QWidget* now);
    bool FilterMouse(QObject* watched, QEvent* event);

    Filter* filter_;
    std::vector<unsigned> pressDialogs_; // DialogsShown() when each press being delivered began
    bool dropRelease_ = false;
    QPointer<QWidget> lentToMenuBar_; // the widget whose focus a menu bar holds
};
