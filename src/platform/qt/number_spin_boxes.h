// Spin boxes that take numbers typed with a Japanese input method: full-width
// digits, point and minus become their ASCII forms as they are typed.
#pragma once

#include <QDoubleSpinBox>
#include <QSpinBox>

namespace hozokko {

class NumberSpinBox : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& input, int& position) const override;
    int valueFromText(const QString& text) const override;
};

class NumberDoubleSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    QValidator::State validate(QString& input, int& position) const override;
    double valueFromText(const QString& text) const override;
};

} // namespace hozokko
