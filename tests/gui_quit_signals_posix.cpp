// A termination signal reaches the program as QuitSignals::Received, held
// until the event loop is ready for it.
#include <QApplication>
#include <csignal>
#include <gtest/gtest.h>

#include "app/quit_signals.h"

TEST(QuitSignalsTest, TerminationRequestArrivesAsSignalAfterStart) {
    QuitSignals quit;
    ASSERT_TRUE(quit.IsInstalled());
    int received = 0;
    QObject::connect(&quit, &QuitSignals::Received, [&received] { ++received; });
    std::raise(SIGTERM);
    QApplication::processEvents();
    EXPECT_EQ(received, 0); // held until Start()
    quit.Start();
    for (int i = 0; i < 10 && received == 0; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(received, 1);
}
