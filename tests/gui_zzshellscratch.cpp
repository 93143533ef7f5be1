/*
 * Draws the form into PNG files under /tmp, one for each index set on Page and PageControl2 at
 * 453x285 and one at 800x500; it asserts nothing, so the pictures are judged by eye.
 */
#include <QApplication>
#include <gtest/gtest.h>
#include "support/form_fixture.h"
class Scratch : public FormFixture {};
TEST_F(Scratch, Grab) {
    Data.WriteIni("[Users]\nгость=1\n");
    TForm1& f = Create();
    f.show();
    f.resize(453, 285);
    for (int i = 0; i < 5; ++i) {
        f.Page->setCurrentIndex(i);
        // Lets the pending layout and paint events run before the grab.
        QApplication::processEvents();
        f.grab().save(QString("/tmp/shellgrab-%1.png").arg(i));
    }
    for (int i = 0; i < 3; ++i) {
        f.PageControl2->setCurrentIndex(i);
        QApplication::processEvents();
        f.grab().save(QString("/tmp/shellgrab-s%1.png").arg(i));
    }
    f.resize(800, 500);
    f.Page->setCurrentIndex(4);
    f.PageControl2->setCurrentIndex(0);
    QApplication::processEvents();
    f.grab().save("/tmp/shellgrab-big.png");
    printf("min %d %d\n", f.minimumSizeHint().width(), f.minimumSizeHint().height());
}
