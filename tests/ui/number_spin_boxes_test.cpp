// The spin boxes of the cut layout's settings and material dialog take
// numbers as a Japanese input method types them.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "platform/qt/number_spin_boxes.h"
#include "ui/gui_tests.h"

namespace hozokko {
namespace {

// Commits the text as an input method does, then Enter.
void typeCommitted(QAbstractSpinBox& box, const QString& text) {
    auto* edit = box.findChild<QLineEdit*>();
    QVERIFY(edit != nullptr);
    box.setFocus();
    edit->selectAll();
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(edit, &typed);
    QTest::keyClick(&box, Qt::Key_Return);
}

class NumberSpinBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void fullWidthDigitsAndPointAreTaken() {
        NumberSpinBox whole;
        whole.setRange(0, 500);
        whole.setValue(10);
        typeCommitted(whole, "２５");
        QCOMPARE(whole.value(), 25);
        QCOMPARE(whole.text(), QString("25"));

        NumberDoubleSpinBox tenths;
        tenths.setRange(0, 9999);
        tenths.setDecimals(1);
        tenths.setValue(1);
        typeCommitted(tenths, "１２．５");
        QCOMPARE(tenths.value(), 12.5);

        // What is no number is refused as before: the value stays.
        typeCommitted(tenths, "ａｂ");
        QCOMPARE(tenths.value(), 12.5);
        QDoubleSpinBox plain;
        plain.setRange(0, 9999);
        plain.setValue(1);
        typeCommitted(plain, "１２．５");
        QCOMPARE(plain.value(), 1.0); // the plain box would have dropped it
    }
};

const testing::RegisterGuiTest<NumberSpinBoxesTest> registered;

} // namespace
} // namespace hozokko

#include "number_spin_boxes_test.moc"
