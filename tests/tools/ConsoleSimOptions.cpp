// Command line of the console simulator.
#include "ConsoleSimOptions.h"

#include "BoxInfo.h"
#include "ConnectionInterface.h"

#include <algorithm>
#include <array>

namespace {

// Turns the simulator's command line into a ConsoleSimOptions and supplies the help text.
// ParseConsoleSimOptions walks the arguments once, looks model names up in a fixed table, leaves
// version texts to ParseVersion and checks numbers against the limits below. The first bad
// argument ends the parse with a reason for the caller to print. The default identity and the
// version shown in the help both come from CarriedFirmwareIdentity, so the two agree.
struct sSimModel {
    const char* mName;
    quint8 mBoxID;
};

// The table serves both directions, name to box id for --model and box id to name for
// ConsoleSimModelName, so names and ids must each stay unique. The model names are also written
// out in the --model error and in the usage text; a new row has to be added there too.
constexpr std::array<sSimModel, 6> kSimModels = {{
    {"KX-1", BOXID_DESK_A1},
    {"KX-2", BOXID_DESK_A2},
    {"KX-3", BOXID_DESK_A3},
    {"KX1+", BOXID_DESK_C1},
    {"KX2+", BOXID_DESK_C2},
    {"KX3+", BOXID_DESK_C3},
}};

// The error messages take this limit and those below from the constants, but the usage text spells
// the ranges out, so a changed limit must be changed there as well.
constexpr int kMaxScenes = 300;
// The pairs of the 48 inputs.
constexpr int kMaxStereoInputs = 24;
constexpr int kPasswordLength = 16;
// The highest permission number of a users block.
constexpr int kLastPermission = 131;
// Users 1 to 10 beside the administrator.
constexpr int kMaxUsers = 10;

// "H.F.M" or "H.F.M.REVISION", each part a number in its field's range.
bool ParseVersion(const QString& text, ConsoleIdentity& identity)
{
    // Empty parts are kept by the split, so "2..0" has three parts and fails at the number
    // conversion, not at the count.
    const QStringList parts = text.split(QLatin1Char('.'));
    // This check also keeps the index within the two four-element arrays below.
    if (parts.size() != 3 && parts.size() != 4)
        return false;
    const std::array<uint, 4> limits = {255, 255, 255, 0xFFFFFFFFu};
    std::array<uint, 4> values = {0, 0, 0, identity.mRevision};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[std::size_t(i)] = parts[i].toUInt(&ok);
        // The limit of 255 makes the later casts to quint8 lossless: "256.0.0" is refused here
        // instead of turning into 0.0.0.
        if (!ok || values[std::size_t(i)] > limits[std::size_t(i)])
            return false;
    }
    // The identity is written only after all parts have passed, so a refused text leaves it as it
    // was.
    identity.mHardware = quint8(values[0]);
    identity.mFeature = quint8(values[1]);
    identity.mMaintenance = quint8(values[2]);
    identity.mRevision = values[3];
    return true;
}

} // namespace

// The box id is taken over unchecked; only the version fields come from the connection interface's
// bundle constants. ConsoleSimUsage can therefore pass 0, as it prints nothing but the version.
ConsoleIdentity CarriedFirmwareIdentity(quint8 boxID)
{
    ConsoleIdentity identity;
    identity.mBoxID = boxID;
    identity.mHardware = quint8(cConnectionInterface::kBundleHardwareVersion);
    identity.mFeature = cConnectionInterface::kBundleFeatureVersion;
    identity.mMaintenance = cConnectionInterface::kBundleMaintenanceVersion;
    identity.mRevision = quint32(cConnectionInterface::kBundleRevision);
    return identity;
}

QString ConsoleSimModelName(quint8 boxID)
{
    for (const sSimModel& model : kSimModels)
        if (model.mBoxID == boxID)
            return QString::fromLatin1(model.mName);
    return {};
}

// Options are applied in place from left to right, so whatever is not named keeps the value the
// caller passed in, and a repeated option overrides its earlier value. After a false return the
// structure may be partly filled, even with the refused number itself, and must not be used. The
// error text is written only on failure.
bool ParseConsoleSimOptions(const QStringList& arguments, ConsoleSimOptions& options, QString& error)
{
    // An index is used because an option with a value consumes two arguments.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        // Help does not end the parse: a wrong option after it is still refused.
        if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
            options.mHelp = true;
            continue;
        }
        if (option == QLatin1String("--usb")) {
            options.mUsb = true;
            continue;
        }
        if (option == QLatin1String("--no-meters")) {
            options.mNoMeters = true;
            continue;
        }
        // Each name listed here needs a branch in the chain below. A name without one would have
        // its value consumed and ignored, with no error.
        static const QStringList kWithValue = {"--address",  "--model",  "--version",       "--state", "--scenes",
                                               "--password", "--script", "--stereo-inputs", "--deny",  "--users"};
        if (!kWithValue.contains(option)) {
            error = QStringLiteral("unknown option %1").arg(option);
            return false;
        }
        // Only the end of the list counts as a missing value. In "--model --usb" the second word
        // is taken as the model name and refused as such.
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("%1 needs a value").arg(option);
            return false;
        }
        // Moves the index onto the value, so that the next round of the loop starts at the
        // argument after it.
        const QString value = arguments[++i];
        if (option == QLatin1String("--address")) {
            // setAddress also accepts IPv6 texts, hence the protocol test. It resolves no host
            // names, so "console.local" fails here.
            if (!options.mAddress.setAddress(value) || options.mAddress.protocol() != QAbstractSocket::IPv4Protocol) {
                error = QStringLiteral("--address %1 is no IPv4 address").arg(value);
                return false;
            }
            // One address of one interface: the console answers nobody beyond it and its peer.
            if (options.mAddress == QHostAddress(QHostAddress::AnyIPv4) || options.mAddress.isBroadcast() ||
                options.mAddress.isMulticast()) {
                error = QStringLiteral("--address %1 is not the address of one interface").arg(value);
                return false;
            }
        } else if (option == QLatin1String("--model")) {
            // The comparison is exact, including case: "kx-1" is not found.
            const auto model = std::find_if(kSimModels.begin(), kSimModels.end(),
                                            [&](const sSimModel& m) { return value == QLatin1String(m.mName); });
            if (model == kSimModels.end()) {
                error = QStringLiteral("--model %1 is none of KX-1, KX-2, KX-3, KX1+, KX2+, KX3+").arg(value);
                return false;
            }
            options.mModelName = value;
            // Tells a KX3+ asked for by name from the KX3+ that is merely the default.
            options.mModelGiven = true;
            // Only the box id is replaced, so --model and --version can come in either order
            // without undoing each other.
            options.mIdentity.mBoxID = model->mBoxID;
        } else if (option == QLatin1String("--version")) {
            if (!ParseVersion(value, options.mIdentity)) {
                error = QStringLiteral("--version %1 is not H.F.M or H.F.M.REVISION").arg(value);
                return false;
            }
        } else if (option == QLatin1String("--state")) {
            // Just the path is kept; the parser does not open the file, so an unreadable one is
            // not reported here.
            options.mStatePath = value;
        } else if (option == QLatin1String("--scenes")) {
            bool ok = false;
            options.mScenes = value.toInt(&ok);
            // toInt gives 0 for a text that is no number, and 0 is a valid count, so the flag has
            // to be tested besides the range.
            if (!ok || options.mScenes < 0 || options.mScenes > kMaxScenes) {
                error = QStringLiteral("--scenes %1 is not a number from 0 to %2").arg(value).arg(kMaxScenes);
                return false;
            }
        } else if (option == QLatin1String("--password")) {
            options.mPassword = value.toLatin1();
            // Converting back and comparing catches characters outside Latin-1, which toLatin1
            // drops or replaces. As Latin-1 uses one byte a character, the length test on the text
            // also limits the bytes to 16.
            if (value.isEmpty() || value.size() > kPasswordLength || QString::fromLatin1(options.mPassword) != value) {
                error = QStringLiteral("--password takes 1 to %1 Latin-1 characters").arg(kPasswordLength);
                return false;
            }
            options.mHasPassword = true;
        } else if (option == QLatin1String("--deny")) {
            // A second --deny replaces the first list instead of adding to it.
            options.mDenied.clear();
            for (const QString& number : value.split(QLatin1Char(','))) {
                bool ok = false;
                const int permission = number.toInt(&ok);
                // One bad entry refuses the whole list: with "38,132" the 38 is accepted, then 132
                // exceeds 131. An empty entry, as in "3,,5", is no number and fails too.
                if (!ok || permission < 0 || permission > kLastPermission) {
                    error = QStringLiteral("--deny %1 is not a list of permission numbers from 0 to %2")
                                .arg(value)
                                .arg(kLastPermission);
                    return false;
                }
                options.mDenied.append(permission);
            }
        } else if (option == QLatin1String("--users")) {
            bool ok = false;
            options.mUsers = value.toInt(&ok);
            if (!ok || options.mUsers < 0 || options.mUsers > kMaxUsers) {
                error = QStringLiteral("--users %1 is not a number from 0 to %2").arg(value).arg(kMaxUsers);
                return false;
            }
        } else if (option == QLatin1String("--script")) {
            // The script is read by main once the whole command line has been accepted, so a bad
            // option is reported before a missing script.
            options.mScriptPath = value;
        } else if (option == QLatin1String("--stereo-inputs")) {
            bool ok = false;
            options.mStereoInputs = value.toInt(&ok);
            // 24 pairs use up all 48 inputs, so 25 is refused.
            if (!ok || options.mStereoInputs < 0 || options.mStereoInputs > kMaxStereoInputs) {
                error =
                    QStringLiteral("--stereo-inputs %1 is not a number from 0 to %2").arg(value).arg(kMaxStereoInputs);
                return false;
            }
        }
    }
    // Each option has been checked by itself only. Whether they fit together, such as a state file
    // with the model named, is not examined here.
    return true;
}

QString ConsoleSimUsage()
{
    const ConsoleIdentity carried = CarriedFirmwareIdentity(0);
    // Each arg call fills the lowest-numbered marker left, so the calls must stay in the order of
    // the version's fields.
    const QString version = QStringLiteral("%1.%2.%3.%4")
                                .arg(carried.mHardware)
                                .arg(carried.mFeature)
                                .arg(carried.mMaintenance)
                                .arg(carried.mRevision);
    // The %1 in the --version paragraph is the one marker in this text. Another percent sign
    // followed by a digit would be taken as a marker too.
    return QStringLiteral(
               "usage: kx_console_sim [options]\n"
               "Plays one console for the application: LAN discovery, the handshake and the session on TCP 51330.\n"
               "While an application is connected it streams meters every 40 ms in the layout of the protocol\n"
               "version it reports (2.x: 2.0, otherwise 1.6), and the analyser bands once the application\n"
               "follows an analyser; library recalls are applied to its state and sent back.\n"
               "  --address A      IPv4 address to listen on (default 127.0.0.1)\n"
               "  --model M        KX-1, KX-2, KX-3, KX1+, KX2+ or KX3+ (default KX3+)\n"
               "  --version V      firmware H.F.M[.REVISION] the console reports (default %1, the firmware the\n"
               "                   application matches); the application refuses a firmware it does not match\n"
               "  --state FILE     the console's state from a show's NVDATA.DAT instead of the model's default\n"
               "  --scenes N       N stored scenes (0 to 300), with a cue list over them\n"
               "  --password TEXT  the administrator's password (default none)\n"
               "  --deny N[,N...]  permission numbers (0 to 131) the administrator lacks, for a session without\n"
               "                   a right\n"
               "  --users N        users 1 to N (0 to 10) in use beside the administrator, named \"User 1\"...,\n"
               "                   without a password, with every right but the administrator's own three;\n"
               "                   log in as one of them for rights the console can change (deny, allow)\n"
               "  --usb            a USB drive with a few recordings; its transports play and record them\n"
               "  --no-meters      stream no meters and no analyser bands, as while nothing is metered; the\n"
               "                   keep-alives go on (for measuring a connected application at rest)\n"
               "  --stereo-inputs N\n"
               "                   link inputs 1+2, 3+4 ... into N stereo pairs (0 to 24); a state file may\n"
               "                   hold links of its own\n"
               "  --script FILE    commands as on standard input, one a line, plus 'wait S' (seconds),\n"
               "                   'wait synced' (until an application has finished its handshake) and\n"
               "                   'wait rx D.P N' (until the application's Nth message of parameter P of\n"
               "                   destination D; the lines after it run before that message is answered)\n"
               "Commands on standard input (indexes as on the wire, from 0):\n"
               "  set DEST PARAM CH MIX VALUE   set a parameter as the console's surface does\n"
               "  name CH TEXT                  rename input channel CH\n"
               "  recall N                      recall stored scene N\n"
               "  print DEST PARAM CH MIX       print a value of the console's state\n"
               "  holds                         print the scenes and user libraries stored\n"
               "  deny P [USER] | allow P [USER]\n"
               "                                withdraw or grant permission P (0 to 131) of USER (1 to 10; by\n"
               "                                default the user the application logged in as) by the\n"
               "                                per-right message; the administrator's rights never change\n"
               "  silent | resume               stop answering (no replies, no keep-alives) | answer again\n"
               "  close                         close the application's connection\n"
               "  help                          this text\n"
               "  quit                          end the simulator\n"
               "Exit status: 0 after quit, 1 when it cannot listen, 2 for a bad option or a file it cannot read.\n")
        .arg(version);
}
