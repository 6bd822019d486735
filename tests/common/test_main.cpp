#include <QLocale>
#include <gtest/gtest.h>

#ifdef DRALMIN_TEST_MIT_WIDGETS
#include <QApplication>
using Testanwendung = QApplication;
#else
#include <QGuiApplication>
using Testanwendung = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    Testanwendung app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
