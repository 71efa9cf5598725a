// Linked into every test program: what CTest sets for a test, a test started by hand gets too, so that
// `./build/tests/app/tst_drillpages editor_canonicalFileSavesByteForByte` runs as it does under CTest.
// Runs before main(), ahead of the application object that reads the platform. The settings a test does
// not give a file of its own go to a folder of the tests', never into the user's configuration.
#include <QByteArray>
#include <QDir>
#include <QtGlobal>

namespace {

const bool kDefaultsSet = [] {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    if (!qEnvironmentVariableIsSet("VELMO_SOURCE_DIR"))
        qputenv("VELMO_SOURCE_DIR", QByteArray(VELMO_SOURCE_DIR_DEFAULT));
    qputenv("XDG_CONFIG_HOME", QDir::temp().filePath(QStringLiteral("velmo-tests-config")).toLocal8Bit());
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", QByteArray("qt.qpa.*=false"));
    return true;
}();

} // namespace
