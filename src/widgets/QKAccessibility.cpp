#include "widgets/QKAccessibility.h"

#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QWidget>

namespace {

// A window that lists its shown controls only: a control hidden until a command shows it (a language
// choice, say) is no stop for a screen reader's review, nor is the ring that shows the focus.
class QKAccessibleWindow final : public QAccessibleWidget {
public:
    explicit QKAccessibleWindow(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(Shown().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> shown = Shown();
        if (index < 0 || index >= shown.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(shown[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(Shown().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> Shown() const {
        QList<QWidget*> shown;
        for (QWidget* control : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!control->isWindow() && !control->isHidden() &&
                qobject_cast<QFocusFrame*>(control) == nullptr)
                shown.append(control);
        return shown;
    }
};

// The program's own classes carry these prefixes; a window made straight of a plain widget is one of them
// over QWidget itself, whereas dialogs, menus and the guide have the toolkit's own interfaces.
bool isOwnClass(const char* name) {
    const QLatin1StringView view(name);
    return view.startsWith(QLatin1StringView("TForm")) || view.startsWith(QLatin1StringView("QK"));
}

QAccessibleInterface* ownWindows(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->isWindow() ||
        className != QLatin1StringView(object->metaObject()->className()))
        return nullptr;
    const QMetaObject* meta = object->metaObject();
    while (meta != nullptr && isOwnClass(meta->className()))
        meta = meta->superClass();
    if (meta != &QWidget::staticMetaObject)
        return nullptr;
    return new QKAccessibleWindow(widget);
}

QAccessibleInterface* announcements(const QString& className, QObject* object) {
    if (className != QLatin1StringView("QKAnnouncement"))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

} // namespace

void QKReadWindowsAsFrames() {
    static const bool installed = [] {
        QAccessible::installFactory(ownWindows);
        QAccessible::installFactory(announcements);
        return true;
    }();
    Q_UNUSED(installed);
}

QKAnnouncement::QKAnnouncement(QWidget* window) : QWidget(window) {
    QKReadWindowsAsFrames();
    setObjectName(QStringLiteral("Announcement"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void QKAnnouncement::Announce(const QString& text) {
    hide();
    setAccessibleName(text);
    show();
}
