/*
 * Keeps its marks as dynamic properties on the plot's items, so no separate list has to follow
 * items that come and go. The guard's constructor hides the marked items that are visible and tags
 * them; its destructor shows only tagged ones, so an item hidden beforehand stays hidden.
 */
#include "lab/ScreenOnly.h"

#include <qcustomplot.h>

namespace {
const char* const ScreenOnlyProperty = "wobblixScreenOnly";
const char* const HiddenProperty = "wobblixHiddenForPicture";

bool IsScreenOnly(const QCPAbstractItem& item) {
    return item.property(ScreenOnlyProperty).toBool();
}
} // namespace

void MarkScreenOnly(QCPAbstractItem& item) {
    item.setProperty(ScreenOnlyProperty, true);
}

TWithoutScreenOnly::TWithoutScreenOnly(QCustomPlot& plot) : plot_(plot) {
    for (int i = 0; i < plot_.itemCount(); ++i) {
        QCPAbstractItem& item = *plot_.item(i);
        if (IsScreenOnly(item) && item.visible()) {
            item.setVisible(false);
            item.setProperty(HiddenProperty, true);
            hid_ = true;
        }
    }
}

// A picture is drawn past the screen's buffers, which still hold the items: showing them is enough.
TWithoutScreenOnly::~TWithoutScreenOnly() {
    if (!hid_)
        return;
    for (int i = 0; i < plot_.itemCount(); ++i) {
        QCPAbstractItem& item = *plot_.item(i);
        if (item.property(HiddenProperty).toBool()) {
            // An invalid QVariant removes the property, so no tag is left for a later guard.
            item.setProperty(HiddenProperty, QVariant());
            item.setVisible(true);
        }
    }
}
