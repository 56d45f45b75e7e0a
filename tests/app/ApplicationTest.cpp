// The application object's error reporting.
#include "Application.h"

#include "LogCapture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(Application, ErrorMessageLogsAndEmitsOnTheOneInstance)
{
    LogCapture log;
    cApplication* app = cApplication::Instance();
    ASSERT_EQ(app, cApplication::Instance());
    QSignalSpy spy(app, &cApplication::errorMessage);
    cApplication::ErrorMessage("Title", "Text");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "Title");
    EXPECT_EQ(spy.at(0).at(1).toString(), "Text");
    EXPECT_TRUE(log.Contains("ErrorMessage(Title,Text)"));
    cApplication::ReleaseInstance();
    cApplication::ReleaseInstance();
}
