// Mail through a local SMTP server the test starts, with STARTTLS on a certificate made now: a mail
// arrives whole (sender, recipient, account, text) over TLS; an untrusted certificate, a wrong host
// name, a server without STARTTLS or a refused login fail the send, and the password never goes out
// before the server has been checked.

#include "engine/platform/SmtpMailService.h"

#include "tests/support/SmtpTestServer.h"
#include "tests/support/TempDataFolder.h"

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using game::testing::SmtpTestServer;
using game::testing::TempDataFolder;
using game::testing::TestCertificates;

class SmtpMailServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<TempDataFolder>("smtp", TempDataFolder::Kind::Plain);
        certificates = std::make_unique<TestCertificates>(folder->root() / "certificates");
    }
    static void TearDownTestSuite() {
        certificates.reset();
        folder.reset();
    }

    static engine::MailServer Server(int port) {
        engine::MailServer server;
        server.host = "localhost";
        server.port = port;
        server.account = SmtpTestServer::ACCOUNT;
        server.password = SmtpTestServer::PASSWORD;
        server.caFile = certificates->caFile().string();
        return server;
    }

    static engine::MailMessage Message() {
        return {SmtpTestServer::ACCOUNT, "makers@hallowgrit.test", "2 stars (Compréhension)",
                "Commentaire : the third city's tempo\r\n.\nis too fast ✓\nEmail : ada@example.test"};
    }

    static std::string Send(const engine::MailServer& server, const engine::MailMessage& message) {
        engine::SmtpMailService service;
        std::shared_ptr<engine::MailSend> send = service.Send(server, message);
        send->Wait();
        EXPECT_TRUE(send->IsDone());
        return send->state() == engine::MailSend::State::Sent ? std::string() : send->error();
    }

    std::filesystem::path Out(const std::string& name) const { return folder->root() / name; }

    static inline std::unique_ptr<TempDataFolder> folder;
    static inline std::unique_ptr<TestCertificates> certificates;
};

TEST_F(SmtpMailServiceTest, DeliversTheMailOverStartTlsWithTheAccount) {
    ASSERT_TRUE(certificates->ok()) << "openssl could not make the certificates";
    SmtpTestServer server(certificates->certificate("localhost"), certificates->key("localhost"),
                          Out("good"));
    ASSERT_NE(server.port(), 0) << "the test server did not start";
    const engine::MailMessage message = Message();
    EXPECT_EQ(Send(Server(server.port()), message), "");
    const auto mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0]["from"], message.from);
    EXPECT_EQ(mails[0]["to"], nlohmann::json::array({message.to}));
    EXPECT_EQ(mails[0]["account"], SmtpTestServer::ACCOUNT);
    EXPECT_TRUE(mails[0]["tls"].get<bool>());
    EXPECT_EQ(SmtpTestServer::HeaderOf(mails[0], "Subject"), message.subject);
    EXPECT_EQ(SmtpTestServer::HeaderOf(mails[0], "From"), "<" + message.from + ">");
    EXPECT_EQ(SmtpTestServer::HeaderOf(mails[0], "To"), "<" + message.to + ">");
    EXPECT_EQ(SmtpTestServer::BodyOf(mails[0]), message.body) << "the text arrives byte for byte";
}

TEST_F(SmtpMailServiceTest, RefusesServersItCannotTrustAndNeverSendsThePasswordToThem) {
    ASSERT_TRUE(certificates->ok()) << "openssl could not make the certificates";
    struct Case {
        const char* name;
        const char* certificate;
        bool starttls;
        const char* password;
        const char* host;
        bool loginTried; // a login reached the server (over TLS only)
    };
    const Case cases[] = {
        {"certificate of an authority nobody trusts", "untrusted", true, SmtpTestServer::PASSWORD,
         "localhost", false},
        {"certificate for another host name", "wrong-host", true, SmtpTestServer::PASSWORD, "localhost",
         false},
        {"server without STARTTLS", "localhost", false, SmtpTestServer::PASSWORD, "localhost", false},
        {"wrong password", "localhost", true, "not-the-password", "localhost", true},
        {"host setting carrying a path", "localhost", true, SmtpTestServer::PASSWORD, "localhost/x", false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpTestServer server(certificates->certificate(c.certificate), certificates->key(c.certificate),
                              Out("refused-" + std::to_string(index++)), c.starttls);
        ASSERT_NE(server.port(), 0);
        engine::MailServer settings = Server(server.port());
        settings.password = c.password;
        settings.host = c.host;
        const std::string error = Send(settings, Message());
        EXPECT_NE(error, "") << "the send must fail";
        EXPECT_EQ(error.find(SmtpTestServer::PASSWORD), std::string::npos);
        EXPECT_EQ(error.find(SmtpTestServer::ACCOUNT), std::string::npos);
        EXPECT_TRUE(server.Mails().empty());
        int logins = 0;
        for (const auto& event : server.Events())
            if (event["event"] == "auth") {
                ++logins;
                EXPECT_TRUE(event["tls"].get<bool>()) << "a login in the clear";
            }
        EXPECT_EQ(logins > 0, c.loginTried);
    }
}

// A certificate file that is a pipe would hold the send's worker in its open for ever, and the quit
// with it: it is refused as every file the game is given is, before the transport gets it.
TEST_F(SmtpMailServiceTest, ACertificateFileThatIsNoRegularFileFailsTheSendAtOnce) {
    const std::filesystem::path pipe = Out("ca-pipe.pem");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path folder = Out("ca-folder.pem");
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(certificates->ok()) << "openssl could not make the certificates";
    // A server that answers, so that a transport given the path would reach its handshake.
    SmtpTestServer smtp(certificates->certificate("localhost"), certificates->key("localhost"), Out("ca"));
    ASSERT_NE(smtp.port(), 0);
    for (const std::filesystem::path& ca : {pipe, folder}) {
        SCOPED_TRACE(ca.string());
        engine::MailServer server = Server(smtp.port());
        server.caFile = ca.string();
        engine::SmtpMailService service;
        std::shared_ptr<engine::MailSend> send = service.Send(server, Message());
        // A bound that only a hang reaches; then a writer lets the stuck open go, so the test ends.
        for (int i = 0; i < 6000 && !send->IsDone(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!send->IsDone()) {
            ADD_FAILURE() << "the send waited on the certificate file";
            // A writer that comes and goes lets an open that waits for one go on, to an empty file.
            while (!send->IsDone()) {
                const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            continue;
        }
        EXPECT_EQ(send->state(), engine::MailSend::State::Failed);
        EXPECT_EQ(send->error(), "the mail's certificate file: " + ca.string() + " is not a regular file");
    }
}

// The quit waits for a send's worker no longer than the send's own limit, however the worker is held.
TEST(MailSendTest, TheEndOfASendWaitsForItsWorkerOnlyUpToItsLimit) {
    struct Held {
        std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
        bool finished = false;
        bool ended = false;
    };
    auto held = std::make_shared<Held>();
    auto send = std::make_unique<engine::MailSend>(
        [held](const std::atomic<bool>&) {
            // Deaf to the cancel, as a worker stuck in a system call is.
            std::unique_lock lock(held->mutex);
            held->changed.wait(lock, [&] { return held->released; });
            held->finished = true;
            held->changed.notify_all();
            return std::string("held");
        },
        std::chrono::milliseconds(50));
    std::thread quit([&] {
        send.reset();
        std::lock_guard lock(held->mutex);
        held->ended = true;
        held->changed.notify_all();
    });
    std::unique_lock lock(held->mutex);
    // A bound that only a hang reaches.
    EXPECT_TRUE(held->changed.wait_for(lock, std::chrono::seconds(60), [&] { return held->ended; }))
        << "the end waits for the held worker";
    EXPECT_FALSE(held->finished) << "the end waited for the worker";
    held->released = true;
    held->changed.notify_all();
    held->changed.wait(lock, [&] { return held->finished && held->ended; });
    lock.unlock();
    quit.join();
}

TEST(SmtpMailCompose, ComposesUtf8SubjectsAndBase64BodiesOnCrlfLines) {
    const std::string text = engine::SmtpMailService::Compose(
        {"a@b.test", "c@d.test", "1 star (Bug)\r\nBcc: e@f.test", std::string(100, 'x')});
    EXPECT_EQ(text.find("\nBcc:"), std::string::npos) << "a line break in the subject adds no header";
    EXPECT_NE(text.find("Subject: =?UTF-8?B?"), std::string::npos);
    const std::string plain = engine::SmtpMailService::Compose({"a@b.test", "c@d.test", "3 stars ()", "hi"});
    EXPECT_NE(plain.find("\r\nSubject: 3 stars ()\r\n"), std::string::npos);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            EXPECT_EQ(text[i - 1], '\r') << "at " << i;
        }
    }
}

} // namespace
