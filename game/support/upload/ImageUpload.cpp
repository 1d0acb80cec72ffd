/*
 * Picks a picture, uploads it to the object store as a PNG form and reports its address or an
 * error. ImageUploader::Run first asks the support service for upload parameters, then runs an
 * AmazonUploadRequest with them, and finally calls one of the two callbacks. The store answers in
 * XML, which the small reader below turns into a tree so that AmazonErrorResponse can take the
 * error code from it. One fiber carries the whole upload, so ending that fiber ends whichever step
 * is under way.
 */
#include "game/support/upload/ImageUpload.h"

#include <cstdint>
#include <random>
#include <vector>

#include "engine/encoding/Encoding.h"
#include "engine/rendering/ImageConversion.h"
#include "engine/web/MultipartForm.h"
#include "engine/web/WebRequest.h"

namespace VantrelModules::UserSupport {

namespace {

// Just enough XML for the object store's replies: elements, attributes, text with the predefined
// and numeric entities, CDATA, comments and processing instructions; no DTD beyond skipping it.
struct XmlElement {
    std::string name;
    std::string innerText;  // every text below the element, in document order
    std::vector<XmlElement> children;
};

// A recursive descent reader over a single position. The parsing methods return false at the first
// thing they don't accept, and Document then gives no tree at all, so a caller never sees half a
// reply. The text is only viewed and must outlive the reader, while the tree holds its own copies.
class XmlReader {
public:
    explicit XmlReader(std::string_view text) : text(text) {}

    std::optional<XmlElement> Document() {
        if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
        if (!SkipMisc(true)) return std::nullopt;
        XmlElement root;
        if (!Element(root, 0)) return std::nullopt;
        // Only space, comments and processing instructions may follow the root; a second element
        // or stray text makes the whole document unreadable.
        if (!SkipMisc(false) || pos != text.size()) return std::nullopt;
        return root;
    }

private:
    // Bounds the recursion of Element, so deeply nested input fails instead of using up the stack.
    // The root has depth 0 and depth 64 is still accepted, which allows 65 nested levels.
    static constexpr int kMaxDepth = 64;

    // Relies on pos never passing text.size(), where substr would throw. At the very end substr
    // gives an empty view and the test is simply false.
    bool StartsWith(std::string_view prefix) const { return text.substr(pos, prefix.size()) == prefix; }
    void SkipSpace() {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n')) ++pos;
    }
    // Moves behind the next occurrence of the end mark. If there is none, the position stays and
    // the caller treats the construct as unterminated.
    bool SkipPast(std::string_view end) {
        const std::size_t found = text.find(end, pos);
        if (found == std::string_view::npos) return false;
        pos = found + end.size();
        return true;
    }
    // Space, comments and processing instructions (and, before the root, a doctype).
    bool SkipMisc(bool prolog) {
        for (;;) {
            SkipSpace();
            if (StartsWith("<?")) {
                if (!SkipPast("?>")) return false;
            } else if (StartsWith("<!--")) {
                if (!SkipPast("-->")) return false;
            } else if (prolog && StartsWith("<!DOCTYPE")) {
                // A bracket before the first '>' means the doctype carries an internal subset,
                // which is refused. With no bracket at all, find gives npos, which is not less
                // than any position, so a plain doctype passes.
                if (text.find('[', pos) < text.find('>', pos)) return false;
                if (!SkipPast(">")) return false;
            } else {
                return true;
            }
        }
    }
    static bool NameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '-' ||
               c == '.' || static_cast<unsigned char>(c) >= 0x80;
    }
    // Returns an empty string when no valid name stands here, which callers take as failure. A
    // digit, '-' or '.' may occur inside a name but not start it. Bytes from 0x80 up are accepted,
    // so UTF-8 names pass without being decoded.
    std::string Name() {
        const std::size_t start = pos;
        while (pos < text.size() && NameChar(text[pos])) ++pos;
        const std::string name(text.substr(start, pos - start));
        if (name.empty() || name[0] == '-' || name[0] == '.' || (name[0] >= '0' && name[0] <= '9')) return {};
        return name;
    }
    // At '&': appends the entity's character.
    bool Entity(std::string& out) {
        const std::size_t end = text.find(';', pos);
        // Allows at most 11 characters between '&' and ';', enough for "#x10FFFF" with its 8, so a
        // bare '&' cannot pair with a semicolon far away.
        if (end == std::string_view::npos || end - pos > 12) return false;
        const std::string_view entity = text.substr(pos + 1, end - pos - 1);
        pos = end + 1;
        if (entity == "lt") out += '<';
        else if (entity == "gt") out += '>';
        else if (entity == "amp") out += '&';
        else if (entity == "quot") out += '"';
        else if (entity == "apos") out += '\'';
        else if (entity.size() > 1 && entity[0] == '#') {
            const bool hex = entity[1] == 'x';
            const std::string_view digits = entity.substr(hex ? 2 : 1);
            if (digits.empty()) return false;
            std::uint32_t cp = 0;
            for (const char c : digits) {
                int digit = -1;
                if (c >= '0' && c <= '9') digit = c - '0';
                else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
                if (digit < 0) return false;
                cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
                // Tested after each digit, which also keeps the 32-bit sum from overflowing: the
                // largest value carried on is 0x10FFFF, and 16 times that plus 15 still fits. As
                // an example, "&#x41;" goes from 4 to 4 * 16 + 1 = 65, the letter A.
                if (cp > 0x10FFFF) return false;
            }
            // Zero and the UTF-16 surrogates are not characters in XML, so a reference to them
            // fails.
            if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
            engine::AppendUtf8(out, cp);
        } else {
            return false;
        }
        return true;
    }
    // Checks the attributes and throws their values away. They still have to be read with their
    // quotes, because a value such as "a>b" holds a '>' that does not end the tag. Sets
    // selfClosing only for "/>"; the caller passes it in as false.
    bool Attributes(bool& selfClosing) {
        for (;;) {
            SkipSpace();
            if (StartsWith("/>")) {
                pos += 2;
                selfClosing = true;
                return true;
            }
            if (StartsWith(">")) {
                ++pos;
                return true;
            }
            if (Name().empty()) return false;
            SkipSpace();
            if (!StartsWith("=")) return false;
            ++pos;
            SkipSpace();
            if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\'')) return false;
            const char quote = text[pos++];
            std::string ignored;
            while (pos < text.size() && text[pos] != quote) {
                if (text[pos] == '<') return false;
                if (text[pos] == '&') {
                    if (!Entity(ignored)) return false;
                } else {
                    ++pos;
                }
            }
            if (pos >= text.size()) return false;
            ++pos;
        }
    }
    // At '<' of a start tag.
    bool Element(XmlElement& element, int depth) {
        if (depth > kMaxDepth || !StartsWith("<")) return false;
        ++pos;
        element.name = Name();
        if (element.name.empty()) return false;
        bool selfClosing = false;
        if (!Attributes(selfClosing)) return false;
        if (selfClosing) return true;
        // The longer openings are tested before the plain '<', which would otherwise take a
        // closing tag, comment or CDATA section for a child element.
        for (;;) {
            if (pos >= text.size()) return false;
            if (StartsWith("</")) {
                pos += 2;
                if (Name() != element.name) return false;
                SkipSpace();
                if (!StartsWith(">")) return false;
                ++pos;
                return true;
            }
            if (StartsWith("<!--")) {
                if (!SkipPast("-->")) return false;
            } else if (StartsWith("<![CDATA[")) {
                const std::size_t start = pos + 9;
                if (!SkipPast("]]>")) return false;
                // The position is now behind "]]>", so the 3 characters of that mark are taken off
                // the length. The content is copied as it stands, without resolving entities.
                element.innerText.append(text.substr(start, pos - 3 - start));
            } else if (StartsWith("<?")) {
                if (!SkipPast("?>")) return false;
            } else if (StartsWith("<")) {
                XmlElement child;
                if (!Element(child, depth + 1)) return false;
                // Added at the point where the child ends, which keeps document order: for
                // <a>x<b>y</b>z</a> the text of a is "xyz".
                element.innerText += child.innerText;
                element.children.push_back(std::move(child));
            } else if (text[pos] == '&') {
                if (!Entity(element.innerText)) return false;
            } else {
                element.innerText += text[pos++];
            }
        }
    }

    std::string_view text;
    std::size_t pos = 0;
};

// Looks at direct children only and returns the first match, or null. The pointer goes into the
// parent's vector and is valid as long as the parent is alive and unchanged.
const XmlElement* FirstChild(const XmlElement& parent, std::string_view name) {
    for (const XmlElement& child : parent.children) {
        if (child.name == name) return &child;
    }
    return nullptr;
}

// Abandons the request when the routine waiting for it is terminated.
struct DisposeOnExit {
    std::shared_ptr<engine::WebRequest> request;
    ~DisposeOnExit() {
        // A finished request is left alone; only one still under way is disposed of.
        if (request && !request->isDone()) request->Dispose();
    }
};

}  // namespace

// ---- picking ----

double ImageSelectorAndroid::ScaleFactor(int width, int height) {
    // The longer side decides, so width and height shrink by the same factor and the proportions
    // stay. An image twice as long as the limit gets 0.5, and one at or below it gets 1.0, so
    // nothing is enlarged.
    const int largest = std::max(width, height);
    return largest > MAX_IMAGE_DIMENSION_SIZE ? static_cast<double>(MAX_IMAGE_DIMENSION_SIZE) / largest : 1.0;
}

void ImageSelectorAndroid::Select() {
    // The handler holds its own copies of state and utility, not this. The callback is looked up
    // when the pick completes, and copied before the call so that it may replace the stored one
    // while it runs.
    picker->SetCompletionHandler([state = state, utility = utility](const std::string& path) {
        const platform::images::ImageUtility::Size size = utility->GetImageSize(path);
        std::shared_ptr<engine::Texture2D> texture = utility->LoadScaled(path, ScaleFactor(size.width, size.height));
        // A file the utility cannot read gives no picture, as a cancelled pick does.
        if (!texture) return;
        const ImageLoadedCallback callback = state->callback;
        if (callback) callback(std::move(texture));
    });
    picker->Show(std::string(Title), std::string(OutputFileName));
}

// ---- the object store's reply ----

void AmazonErrorResponse::Parse(std::string_view responseText) {
    // Both fields are reset first, so an empty reply, or one whose root has no Code child, reads
    // as no error and an earlier result does not linger.
    errorCode = NoError;
    errorMessage = NoError;
    if (responseText.empty()) return;
    const std::optional<XmlElement> root = XmlReader(responseText).Document();
    if (!root) {
        errorCode = Unreadable;
        errorMessage = Unreadable;
        return;
    }
    if (const XmlElement* code = FirstChild(*root, "Code")) errorCode = code->innerText;
    if (const XmlElement* message = FirstChild(*root, "Message")) errorMessage = message->innerText;
}

// ---- the upload ----

std::string AmazonUploadRequest::NewGuid() {
    // One generator for each thread, so concurrent calls share no state and need no lock.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    // The distribution works on unsigned because the standard does not allow character types here;
    // each result is then narrowed to a byte.
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char bytes[16];
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(byte(generator));
    // Sets the version and variant bits of a random (version 4) UUID. A byte 6 of 0xFF becomes
    // 0x4F, and a byte 8 of 0xFF becomes 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give the usual 8-4-4-4-12 groups, 36 characters in
        // all.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

AmazonUploadRequest::AmazonUploadRequest(ImageUploadParameters parameters, std::shared_ptr<engine::Texture2D> image)
    : parameters(std::move(parameters)), image(std::move(image)), imageId(NewGuid()) {}

// The id is drawn once in the constructor, so the name is the same at every call for one request,
// while two requests made with the same key get different names.
std::string AmazonUploadRequest::ObjectName() const { return parameters.PartialRequest.Key + "_" + imageId + ".png"; }

Fibers::Coroutine AmazonUploadRequest::Execute() {
    const std::string objectName = ObjectName();
    const struct PartialRequest& partial = parameters.PartialRequest;
    engine::MultipartForm form;
    form.fields = {{"AWSAccessKeyId", partial.AWSAccessKeyId},
                   {"policy", partial.Policy},
                   {"signature", partial.Signature},
                   {"acl", partial.Acl},
                   {"Cache-Control", partial.CacheControl},
                   {"key", objectName},
                   {"fileName", objectName},
                   {"Content-Type", "image/png"}};
    std::string png;
    // Without an image the form is still sent, with an empty file part.
    if (image) {
        const std::vector<std::uint8_t> bytes = engine::ImageConversion::EncodeToPNG(*image);
        png.assign(bytes.begin(), bytes.end());
    }
    form.file = engine::MultipartFile{"file", objectName, "image/png", std::move(png)};
    // The guard is a local of the routine, so it is destroyed with it if the fiber ends during the
    // wait below.
    DisposeOnExit guard{engine::PostForm(parameters.PostUrl, form)};
    guard.request->SendWebRequest();
    while (!guard.request->isDone()) co_yield nullptr;
    // With a network error there is no store reply to judge, so the transport's own text becomes
    // the error and no address is set.
    if (guard.request->isNetworkError()) {
        error = guard.request->error();
        co_return;
    }
    AmazonErrorResponse reply;
    reply.Parse(guard.request->text());
    // The store's code wins over the HTTP status because it says more: a 403 whose body holds the
    // code AccessDenied reports AccessDenied. The HTTP error is used only when the body names no
    // code. A body that cannot be read counts as a failure even under a successful status.
    if (reply.ErrorCode() == AmazonErrorResponse::NoError && guard.request->isHttpError()) {
        error = guard.request->error();
    } else {
        error = reply.ErrorCode();
    }
    if (*error == AmazonErrorResponse::NoError) imageUrl = parameters.PostUrl + objectName;
}

ImageUploader::ImageUploader(std::shared_ptr<ICloudRequestFactory> cloudRequestFactory,
                             std::shared_ptr<IAmazonImageUploadRequestFactory> uploadRequestFactory, std::shared_ptr<Fibers::Fiber> fiber)
    : cloudRequestFactory(std::move(cloudRequestFactory)), uploadRequestFactory(std::move(uploadRequestFactory)), fiber(std::move(fiber)) {}

// Run reads members of this object, so its routine must not go on after the object is gone.
ImageUploader::~ImageUploader() { fiber->Terminate(); }

void ImageUploader::Upload(std::shared_ptr<engine::Texture2D> image, Callback onUploadComplete, Callback onUploadFailed) {
    // The routine running is ended first, so the callbacks it would have called are never called.
    fiber->Terminate();
    uploadComplete = std::move(onUploadComplete);
    uploadFailed = std::move(onUploadFailed);
    fiber->Start(Run(std::move(image)));
}

void ImageUploader::CancelUpload() { fiber->Terminate(); }

Fibers::Coroutine ImageUploader::Run(std::shared_ptr<engine::Texture2D> image) {
    auto parametersRequest = cloudRequestFactory->Create<UploadParametersRequest>();
    co_yield parametersRequest->Execute();
    // Taken now: a callback may start the next upload, which replaces them.
    const Callback complete = uploadComplete;
    const Callback failed = uploadFailed;
    // A reference into parametersRequest, which the local pointer keeps alive to the end of the
    // routine.
    const std::optional<ImageUploadParameters>& parameters = parametersRequest->GetParameters();
    if (!parameters) {
        const std::optional<CloudResponse>& response = parametersRequest->GetResponse();
        // With no response at all the failure callback still runs, with an empty text.
        if (failed) failed(response ? response->GetErrorInfo() : std::string());
        co_return;
    }
    std::shared_ptr<IAmazonUploadRequest> upload = uploadRequestFactory->Create(*parameters, std::move(image));
    co_yield upload->Execute();
    const std::string error = upload->Error().value_or("");
    if (error == AmazonErrorResponse::NoError) {
        // Exactly one outcome is reported, and either callback may be unset. An upload cancelled
        // before this point calls neither.
        if (complete) complete(upload->ImageUrl().value_or(""));
    } else if (failed) {
        failed(error);
    }
}

}  // namespace VantrelModules::UserSupport
