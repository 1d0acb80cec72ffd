// Form POST bodies: fields in order, then the one file part, under a boundary that is not in the content.
#include <gtest/gtest.h>

#include "engine/web/MultipartForm.h"
#include "engine/web/WebRequest.h"

namespace {

// Encodes one form with two fields and a binary file part and compares the whole body byte for
// byte, then checks that a field name is escaped and that PostForm carries the same body and
// content type.
TEST(MultipartForm, WritesTheFieldsInOrderThenTheFilePart) {
    engine::MultipartForm form;
    form.fields = {{"installId", "i-1"}, {"game", "bubbles"}};
    // The explicit length keeps the zero byte in the middle; the line break at the end must come
    // through as content.
    form.file = engine::MultipartFile{"userSettings", "userSettings.gzip", "application/gzip", std::string("\x1f\x8b\0\r\n", 5)};
    const auto [body, contentType] = form.Encode();
    const std::string prefix = "multipart/form-data; boundary=";
    ASSERT_EQ(contentType.rfind(prefix, 0), 0u);
    // The boundary is read back from the content type, so the test does not fix its spelling.
    const std::string b = contentType.substr(prefix.size());
    EXPECT_EQ(body, "--" + b + "\r\nContent-Disposition: form-data; name=\"installId\"\r\n\r\ni-1\r\n" +
                        "--" + b + "\r\nContent-Disposition: form-data; name=\"game\"\r\n\r\nbubbles\r\n" +
                        "--" + b + "\r\nContent-Disposition: form-data; name=\"userSettings\"; filename=\"userSettings.gzip\"\r\n" +
                        "Content-Type: application/gzip\r\n\r\n" + std::string("\x1f\x8b\0\r\n", 5) + "\r\n--" + b + "--\r\n");
    EXPECT_EQ(form.Encode(), form.Encode()) << "deterministic";

    // A name cannot end its header early.
    engine::MultipartForm hostile;
    hostile.fields = {{"a\"\r\nX-Injected: 1", "v"}};
    // The quote becomes %22 and the line break %0D%0A, so the name stays inside its quotes.
    EXPECT_NE(hostile.Encode().first.find("name=\"a%22%0D%0AX-Injected: 1\""), std::string::npos);

    auto request = engine::PostForm("http://127.0.0.1:1/save", form);
    EXPECT_EQ(request->method(), "POST");
    // Holds because encoding the same form again picks the same boundary.
    EXPECT_EQ(request->request().body, body);
    EXPECT_EQ(request->request().headers, (engine::HeaderList{{"Content-Type", contentType}}));
}

}  // namespace
