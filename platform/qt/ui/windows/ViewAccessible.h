// What assistive technology reads of a view (private to the framework): the name and description
// the view gives through CView::GetAccessibleName and GetAccessibleDescription, asked afresh each
// time, with a change told to the reader when the document has the views updated.
#pragma once

#include <QAccessibleWidget>
#include <QString>

class CView;

class ViewAccessible : public QAccessibleWidget {
public:
    explicit ViewAccessible(QWidget* pWidget);

    QString text(QAccessible::Text kind) const override;
    // Tells the reader of each text that differs from what it was last given.
    void TellChanges();

private:
    CView* View() const;

    mutable QString m_strToldName;
    mutable QString m_strToldDescription;
};
