#pragma once
#include <QPushButton>

namespace Teskarn {
// A button captioned with a name the user gave: a name longer than the
// button ends in "…", whole in the tool tip.
class NameButton : public QPushButton {
    Q_OBJECT
public:
    explicit NameButton(QWidget* parent = nullptr);

    void setName(const QString& name);
    QString name() const { return m_name; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fit();

    QString m_name;
};
}
