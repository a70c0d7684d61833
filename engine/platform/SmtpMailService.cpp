/*
 * Checks the server settings and addresses, composes a MIME message and has libcurl upload it over
 * SMTP. Send copies its arguments into a task, and that task calls SendNow, which blocks until the
 * exchange ends. An empty string means success and other text is the reason of a failure. The
 * cancel flag is shared with the running transfer through a progress callback, so setting it ends
 * the exchange early.
 */
#include "engine/platform/SmtpMailService.h"

#include "engine/assets/BoundedJson.h"
#include "engine/crypto/Base64.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace engine {

namespace {

std::string Base64Of(const std::string& text) {
    return Base64::Encode({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// Bytes of 0x80 and above fail whether char is signed (they are negative) or unsigned (they are
// past 0x7F). Line breaks fail too, so a subject holding one is encoded and cannot start another
// header.
bool IsPlainHeaderText(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

/// Settings go into the URL and the envelope, so they may not carry a second command or line.
bool IsHostName(const std::string& host) {
    // 253 characters is the longest a DNS name can be in text form. A colon is refused, so the
    // port cannot be slipped into the host.
    return !host.empty() && host.size() <= 253 && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '-';
    });
}

bool IsAddress(const std::string& address) {
    return !address.empty() && address.find('@') != std::string::npos &&
           std::none_of(address.begin(), address.end(), [](char c) {
               // An angle bracket would end the <address> form early, and a control character such
               // as a line break would split the header or the SMTP command.
               return c <= 0x20 || c == 0x7F || c == '<' || c == '>' || c == ',' || c == ';';
           });
}

// The names come from fixed tables because mail dates are in English whatever the locale. The
// epoch would read "Thu, 01 Jan 1970 00:00:00 +0000".
std::string DateNow() {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // The reentrant form, as several sends may compose on their own threads at once.
    gmtime_r(&now, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[utc.tm_wday], utc.tm_mday,
                  months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// Refers to the text without copying it, so the string must outlive the transfer.
struct Upload {
    const std::string& text;
    size_t offset = 0;
};

// curl calls this until it returns 0, which marks the end of the message. With 100 bytes of text
// and room for 64, the calls return 64, 36 and 0.
size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const size_t room = size * count;
    const size_t left = upload->text.size() - upload->offset;
    const size_t n = std::min(room, left);
    std::memcpy(buffer, upload->text.data() + upload->offset, n);
    upload->offset += n;
    return n;
}

// A non-zero return makes curl abort the transfer, and curl_easy_perform then returns an error.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

std::string SmtpMailService::Compose(const MailMessage& message) {
    std::string subject = message.subject;
    // Other text becomes a MIME encoded word: a subject of just the euro sign is sent as
    // =?UTF-8?B?4oKs?=.
    if (!IsPlainHeaderText(subject))
        subject = "=?UTF-8?B?" + Base64Of(subject) + "?=";
    std::string text = "Date: " + DateNow() + "\r\nFrom: <" + message.from + ">\r\nTo: <" + message.to +
                       ">\r\nSubject: " + subject +
                       "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
                       "Content-Transfer-Encoding: base64\r\n\r\n";
    const std::string body = Base64Of(message.body);
    // MIME allows at most 76 characters in a Base64 line. A body of 120 bytes encodes to 160
    // characters, cut into lines of 76, 76 and 8; an empty body adds no line.
    for (size_t i = 0; i < body.size(); i += 76)
        text += body.substr(i, 76) + "\r\n";
    return text;
}

// The settings are checked before curl is touched, so a bad one fails without a connection. The
// strings, list and upload state made here stay in scope until the transfer has ended, as curl
// holds pointers to several of them.
std::string SmtpMailService::SendNow(const MailServer& server, const MailMessage& message,
                                     const std::atomic<bool>& cancelled) {
    if (!IsHostName(server.host))
        return "the mail server's host name is not a plain host name";
    if (server.port < 1 || server.port > 65535)
        return "the mail server's port is out of range";
    if (!IsAddress(message.from) || !IsAddress(message.to))
        return "a mail address is not a plain address";
    // Read here as every file the game is given is read (a regular file, of a bounded size, never
    // waited on), and handed over as bytes: the transport never opens the path itself.
    std::string authorities;
    // Without a file curl keeps its default certificate authorities.
    if (!server.caFile.empty()) {
        try {
            authorities = BoundedJson::ReadFile(server.caFile);
        } catch (const BoundedJson::Error& e) {
            return std::string("the mail's certificate file: ") + e.what();
        }
    }
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl)
        return "the mail transport could not start";
    const std::string url = "smtp://" + server.host + ":" + std::to_string(server.port);
    const std::string from = "<" + message.from + ">";
    std::unique_ptr<curl_slist, ListDeleter> recipients(
        curl_slist_append(nullptr, ("<" + message.to + ">").c_str()));
    const std::string text = Compose(message);
    Upload upload{text};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
    // Keeps curl from using signals for its timeouts, which does not work well with sends on
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // An smtp URL starts in plain text, so this makes the switch to TLS a condition of going on to
    // the login.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 is the setting that matches the certificate's name against the host.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // With NOCOPY curl reads the bytes of authorities in place, so that string must not change or
    // go away before the transfer ends.
    curl_blob blob{authorities.data(), authorities.size(), CURL_BLOB_NOCOPY};
    if (!server.caFile.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &blob);
    curl_easy_setopt(c, CURLOPT_USERNAME, server.account.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, server.password.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    // curl stores the pointer to this list and does not copy the entries.
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_SECONDS);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, TOTAL_TIMEOUT_SECONDS);
    // Progress is off by default, and while it is off curl does not call Progress, so a cancel
    // would go unnoticed.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &cancelled);
    const CURLcode result = curl_easy_perform(c);
    if (result == CURLE_OK)
        return {};
    // curl's error buffer may name the host; its general reason and the server's code do not.
    std::string error = curl_easy_strerror(result);
    long answer = 0;
    // The code stays 0 when no reply came, for example when connecting failed, and is then left
    // out.
    if (curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer) == CURLE_OK && answer != 0)
        error += " (server answered " + std::to_string(answer) + ")";
    return error;
}

std::shared_ptr<MailSend> SmtpMailService::Send(const MailServer& server, const MailMessage& message) {
    // Not thread-safe in older libcurl: done once here, on the main thread, before any worker.
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // The task holds its own copies of server and message, since the caller's may be gone by the
    // time it runs.
    return std::make_shared<MailSend>(
        [server, message](const std::atomic<bool>& cancelled) { return SendNow(server, message, cancelled); },
        std::chrono::seconds(TOTAL_TIMEOUT_SECONDS));
}

} // namespace engine
