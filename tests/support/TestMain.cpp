// Test entry point: a QCoreApplication for the whole run, so Qt objects behave as in the application.
#include <QCoreApplication>

#include "PrivateUserFolders.h"

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    const kxtest::PrivateUserFolders folders;
    QCoreApplication app(argc, argv);
    // The application's organisation, as its settings store has one: without it every write of the store
    // reads as failed.
    QCoreApplication::setOrganizationName(QStringLiteral("Morvane"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
