// What assistive technology reads of a view (private to the framework): the name and description
// the view gives through CView::GetAccessibleName and GetAccessibleDescription, asked afresh each
// time, with a change told to the reader when the document has the views updated.
#pragma once

#include <QAccessibleWidget>
#include <QString>

#include <optional>

class CView;

class ViewAccessible : public QAccessibleWidget {
public:
    explicit ViewAccessible(QWidget* pWidget);

    QString text(QAccessible::Text kind) const override;
    // Tells the reader of each text that differs from what it was last given; a text never asked
    // for is not asked for now.
    void TellChanges();

private:
    CView* View() const;

    mutable std::optional<QString> m_toldName;
    mutable std::optional<QString> m_toldDescription;
};
