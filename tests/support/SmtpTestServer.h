#pragma once
// A local SMTP server for the mail tests: tests/support/smtp_test_server.py run with python3 on a
// free port of 127.0.0.1, serving STARTTLS with a certificate made at test time by the openssl
// command line. TestCertificates makes a certificate authority, a server certificate it signs for
// "localhost", one it signs for another name, and one signed by a second authority nobody trusts.
// The server stops with the object.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/types.h>
#include <vector>

namespace game::testing {

class TestCertificates {
public:
    /// Makes everything under `folder`; ok() tells whether openssl did.
    explicit TestCertificates(const std::filesystem::path& folder);
    bool ok() const { return ok_; }

    /// What a client trusts.
    std::filesystem::path caFile() const { return folder_ / "ca.pem"; }
    /// A certificate and key: "localhost" (good), "wrong-host" (for another name), "untrusted" (signed
    /// by the second authority).
    std::filesystem::path certificate(const std::string& which) const { return folder_ / (which + ".pem"); }
    std::filesystem::path key(const std::string& which) const { return folder_ / (which + ".key"); }

private:
    std::filesystem::path folder_;
    bool ok_ = false;
};

class SmtpTestServer {
public:
    static constexpr const char* ACCOUNT = "feedback-sender@hallowgrit.test";
    static constexpr const char* PASSWORD = "p4ss-w0rd-for-tests";

    /// Serves with `certificate` and `key`; mails and events go to `out`.
    SmtpTestServer(const std::filesystem::path& certificate, const std::filesystem::path& key,
                   const std::filesystem::path& out, bool starttls = true);
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    /// 0 when the server did not start.
    int port() const { return port_; }
    /// The mails accepted so far, in order: {"from", "to": [...], "account", "tls", "data"}.
    std::vector<nlohmann::json> Mails() const;
    /// The events so far: {"event": "connect" | "tls" | "tls-failed" | "auth", ...}.
    std::vector<nlohmann::json> Events() const;

    /// The text of a received mail's Base64 body, decoded.
    static std::string BodyOf(const nlohmann::json& mail);
    /// The value of a header of a received mail ("Subject"), decoded when it is UTF-8 Base64.
    static std::string HeaderOf(const nlohmann::json& mail, const std::string& name);

private:
    std::filesystem::path out_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace game::testing
