// Full-width input of the spin boxes (declared in number_spin_boxes.h).
#include "platform/qt/number_spin_boxes.h"

#include "base/text_value.h"

namespace hozokko {

namespace {

// One character for each typed character, so the cursor stays where it was.
QString asciiNumber(const QString& typed) {
    return QString::fromStdString(asciiNumberText(typed.toStdString()));
}

} // namespace

QValidator::State NumberSpinBox::validate(QString& input, int& position) const {
    input = asciiNumber(input);
    return QSpinBox::validate(input, position);
}

int NumberSpinBox::valueFromText(const QString& text) const {
    return QSpinBox::valueFromText(asciiNumber(text));
}

QValidator::State NumberDoubleSpinBox::validate(QString& input, int& position) const {
    input = asciiNumber(input);
    return QDoubleSpinBox::validate(input, position);
}

double NumberDoubleSpinBox::valueFromText(const QString& text) const {
    return QDoubleSpinBox::valueFromText(asciiNumber(text));
}

} // namespace hozokko
