/*
 * Checks how one program hands messages to another through a named server: the byte encoding, the
 * server alone, and the main window acting on what arrives. A message is a number with a block of
 * bytes. The sender waits for an answer, so it runs on its own thread while the test thread serves
 * events. Both sides derive the server name from the program folder.
 */
#include "app/HandOver.h"
#include "app/mainform/MainForm.h"
#include "app/mainform/StartUp.h"
#include "core/Program.h"
#include "support/ScriptedUi.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace test_support;

// Sends a message from another thread, as another program would, and lets this thread's event loop
// serve it until the sender has its answer.
bool SendAndServe(const QString& serverName, const CopyDataMessage& message) {
    // Only this flag has to be atomic: the answer is read after the join, which orders the two
    // threads.
    std::atomic<bool> done = false;
    bool answered = false;
    std::thread sender([&] {
        answered = SendCopyData(serverName, message);
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    sender.join();
    return answered;
}

TEST(CopyDataMessages, DecodeOnlyWholeMessagesAndRefuseOversizedOnes) {
    const QByteArray a = EncodeCopyData({1, "/draw/a.lv1"});
    const QByteArray b = EncodeCopyData({7, QByteArray()});
    // Five bytes cannot hold a whole message, so nothing is taken, yet nothing is refused either,
    // as the rest may still come. The flag starts as true to show that the call resets it.
    QByteArray buffer = a.left(5);
    bool refused = true;
    EXPECT_FALSE(TakeCopyData(buffer, refused));
    EXPECT_FALSE(refused);
    // With two messages in one buffer, each call removes just the bytes of the message it returns.
    buffer = a + b;
    std::optional<CopyDataMessage> first = TakeCopyData(buffer, refused);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->dwData, 1u);
    EXPECT_EQ(first->data, "/draw/a.lv1");
    std::optional<CopyDataMessage> second = TakeCopyData(buffer, refused);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->dwData, 7u);
    EXPECT_TRUE(second->data.isEmpty());
    EXPECT_TRUE(buffer.isEmpty());

    QByteArray huge = EncodeCopyData({1, QByteArray()});
    // These bytes belong to the stored data length, which now claims far more than follows. Such a
    // message is refused at once instead of being waited for.
    huge[4] = char(0xFF);
    huge[7] = char(0x7F);
    EXPECT_FALSE(TakeCopyData(huge, refused));
    EXPECT_TRUE(refused);
}

TEST(CopyDataServer, HandsOverPathsOfAnyLength) {
    QTemporaryDir dir;
    std::vector<CopyDataMessage> received;
    TCopyDataServer server(dir.path().toStdString(),
                           [&](const CopyDataMessage& m) { received.push_back(m); });
    ASSERT_TRUE(server.IsListening());
    EXPECT_EQ(server.Name(), HandOverServerName(dir.path().toStdString()));

    // The closing zero byte is part of the data and must arrive with it.
    const QByteArray longPath = "/" + QByteArray(600, 'p') + "/図面.lv1";
    ASSERT_TRUE(SendAndServe(server.Name(), {1, longPath + '\0'}));
    ASSERT_TRUE(SendAndServe(server.Name(), {2, "x"}));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].dwData, 1u);
    EXPECT_EQ(received[0].data, longPath + '\0');
    EXPECT_EQ(received[1].dwData, 2u);
}

TEST(CopyDataServer, TheMainWindowOpensPathsOfKindOneOnly) {
    ScriptedUi ui;
    QTemporaryDir dir;
    std::filesystem::copy(std::filesystem::path(LORVEX_SOURCE_DIR) / "data" / "lang",
                          std::filesystem::path(dir.path().toStdString()) / "Lang");
    // The server is found under a name made from this folder, so the folder is set before the
    // forms are created.
    Program::SetAppDir(dir.path().toStdString());
    CreateForms({});
    MainForm->show();
    const QString name = HandOverServerName(dir.path().toStdString());

    // No drawing reader is built in yet, so the opener answers each file with a beep.
    ASSERT_TRUE(SendAndServe(name, {2, QByteArray("/d/part.xyz\0", 12)}));
    EXPECT_EQ(ui.beeps, 0);
    ASSERT_TRUE(SendAndServe(name, {1, QByteArray("/d/part.xyz\0", 12)}));
    EXPECT_EQ(ui.beeps, 1);

    MainForm->close();
    DestroyForms();
    // The server is gone with the forms, so this call can run without events being served.
    EXPECT_FALSE(SendCopyData(name, {1, "/d/part.xyz"}, 200));
}

} // namespace
