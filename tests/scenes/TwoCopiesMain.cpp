// Entry point of the two-copies tests, and of the copies they start: run as a copy (its role in the
// environment), the program runs that one role on the folders it is handed; otherwise it runs the tests
// in a throw-away home of their own and leaves the roles out.
#include "PrivateUserFolders.h"
#include "TwoCopies.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>
#include <string>

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    const QByteArray role = qgetenv(TwoCopies::kRoleVariable);
    std::optional<kxtest::PrivateUserFolders> folders;
    std::string filter = ::testing::GTEST_FLAG(filter);
    const std::string roles = std::string(TwoCopies::kWorkerSuite) + ".*";
    if (role.isEmpty()) {
        folders.emplace();
        filter += (filter.find('-') == std::string::npos ? "-" : ":") + roles;
    } else {
        filter = std::string(TwoCopies::kWorkerSuite) + "." + role.toStdString();
    }
    ::testing::GTEST_FLAG(filter) = filter;
    QCoreApplication app(argc, argv);
    // The application's organisation, as its settings store and data folder have one.
    QCoreApplication::setOrganizationName(QStringLiteral("Morvane"));
    return RUN_ALL_TESTS();
}
