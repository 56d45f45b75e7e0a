// Entry point of the full-disk tests: the filesystem that really fills is prepared first, while the
// process has one thread, and the run says which one it got.
#include "FullDisk.h"

#include <QCoreApplication>

#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    const bool listing = ::testing::GTEST_FLAG(list_tests);
    if (!listing)
        FullDisk::Prepare();
    QCoreApplication app(argc, argv);
    // The application's organisation, as its settings store has one: without it every write of the store
    // reads as failed.
    QCoreApplication::setOrganizationName(QStringLiteral("Morvane"));
    if (!listing)
        std::printf("%s\n", qPrintable(FullDisk::Description()));
    return RUN_ALL_TESTS();
}
