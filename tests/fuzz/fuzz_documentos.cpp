// SPDX-License-Identifier: MIT
// Random bytes through the PostgreSQL extension's reading of CPFs and CNPJs
// (postgres/Documents.h), free of PostgreSQL: a text is taken exactly when
// it is the number alone (bare or in its mask, white space around) and the
// rules' caption for it is its kind's valid one; what is taken writes back
// to the same value and compares equal to it, what is refused compares
// unequal to every value; what is refused has a reason, and its hint, if
// any, is a number that is taken. The first eight bytes are also tried as a
// stored value, as a bigint and as a CNPJ's binary form, and the rules'
// questions on text get the rules' answers. The answer for a number
// in one of its usual forms, which the questions take first, is
// verificar's, on the input and on the input laid into one of the forms.
#include <Documents.h>
#include <ExactForm.h>
#include <Rules.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const char *what, const std::string &text)
{
    std::fprintf(stderr, "fuzz_documentos: %s for \"%s\"\n", what, text.c_str());
    std::abort();
}

bool space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The number's characters, upper case, where the text is the number alone;
// empty otherwise. Written from the masks themselves.
std::string trimmed(std::string text)
{
    while (!text.empty() && space(text.front()))
        text.erase(0, 1);
    while (!text.empty() && space(text.back()))
        text.pop_back();
    return text;
}

std::string alone(DocumentKind kind, std::string text)
{
    text = trimmed(text);
    const std::string mask = kind == DocumentCpf ? "999.999.999-99" : "XX.XXX.XXX/XXXX-99";
    std::string bare;
    for (char m : mask)
        if (m == '9' || m == 'X')
            bare += m;
    const std::string &shape = text.size() == mask.size() ? mask : bare;
    if (text.size() != shape.size())
        return {};
    std::string out;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (shape[i] == '9' && !digit)
            return {};
        if (shape[i] == 'X' && !digit && !letter)
            return {};
        if (shape[i] != '9' && shape[i] != 'X') {
            if (c != shape[i])
                return {};
            continue;
        }
        out += (c >= 'a' && c <= 'z') ? char(c - 32) : c;
    }
    return out;
}

void checkKind(DocumentKind kind, const std::string &text)
{
    const core::Resultado valid =
            kind == DocumentCpf ? core::Resultado::CPFValido : core::Resultado::CNPJValido;
    const std::string characters = alone(kind, text);
    const bool expected = !characters.empty() && core::verificar(trimmed(text)) == valid;

    DocumentReading reading;
    const bool taken = documentRead(kind, text.data(), text.size(), &reading);
    if (taken != expected)
        fail(expected ? "refused" : "taken", text);
    const DocumentKey key = documentKey(kind, text.data(), text.size());
    if (!taken) {
        if (reading.refusal == RefusalNone)
            fail("no reason", text);
        // Unequal to the value it stands at, the one value it could equal.
        if (key.position >= 0 && documentValueHolds(kind, key.position)
            && documentCompareKey(kind, key.position, key) == 0)
            fail("a refused text equal to a value", text);
        if (reading.hint[0] != '\0') {
            DocumentReading again;
            if (!documentRead(kind, reading.hint, std::strlen(reading.hint), &again))
                fail("a hint that is refused", text);
        }
        return;
    }
    if (reading.refusal != RefusalNone || !documentValueHolds(kind, reading.value))
        fail("a value that does not hold", text);
    if (documentCompareKey(kind, reading.value, key) != 0)
        fail("a taken text unequal to its value", text);
    char written[DOCUMENT_TEXT_SIZE];
    documentWrite(kind, reading.value, false, written);
    if (characters != written)
        fail("written back otherwise", text);
    for (bool masked : { false, true }) {
        const std::size_t length = documentWrite(kind, reading.value, masked, written);
        DocumentReading again;
        if (!documentRead(kind, written, length, &again) || again.value != reading.value)
            fail("not read back", text);
    }
}

void checkValue(DocumentKind kind, int64_t value)
{
    const std::string text = std::to_string(value);
    if (kind == DocumentCnpj) {
        int64_t fromWire;
        if (documentCnpjFromWire(value, &fromWire) && documentCnpjWire(fromWire) != value)
            fail("a binary form read as another value", text);
        if (documentValueHolds(kind, value)
            && (!documentCnpjFromWire(documentCnpjWire(value), &fromWire) || fromWire != value))
            fail("a value not read back from its binary form", text);
    }
    if (documentValueHolds(kind, value)) {
        char written[DOCUMENT_TEXT_SIZE];
        const std::size_t length = documentWrite(kind, value, true, written);
        DocumentReading reading;
        if (!documentRead(kind, written, length, &reading) || reading.value != value)
            fail("a stored value not read back", text);
    }
    DocumentReading reading;
    if (documentReadInteger(kind, value, &reading)) {
        const std::size_t size = kind == DocumentCpf ? 11 : 14;
        std::string digits = text;
        digits.insert(0, size - std::min(size, digits.size()), '0');
        DocumentReading again;
        if (!documentRead(kind, digits.data(), digits.size(), &again)
            || again.value != reading.value)
            fail("a bigint not read as its digits", text);
    }
}

// The rules' questions through the memory of the last text, which one
// input after another keeps (the fuzzer's inputs are often neighbours):
// the same answers as the rules give each text by itself.
TextMemory memory;

void ask(const std::string &text)
{
    const core::Resultado answer = core::verificar(text);
    const bool cpf = answer == core::Resultado::CPFValido;
    const bool cnpj = answer == core::Resultado::CNPJValido;
    std::size_t length = 0;
    const char *caption = textCaption(&memory, text.data(), text.size(), &length);
    if (std::string_view(caption, length) != core::titulo(answer))
        fail("another caption", text);
    if (textIsCpf(&memory, text.data(), text.size()) != cpf
        || textIsCnpj(&memory, text.data(), text.size()) != cnpj
        || textIsCnpj(&memory, text.data(), text.size()) != cnpj
        || textIsCpf(&memory, text.data(), text.size()) != cpf)
        fail("another answer", text);
}

// The text, then the same with one byte changed (its first, one in the
// middle, its last), then the text again: a memory that kept less of a
// text than it compares would give the second's answer to the third.
void checkAnswers(std::string text)
{
    ask(text);
    for (std::size_t at : { std::size_t(0), text.size() / 2, text.size() - 1 }) {
        if (at >= text.size())
            return;
        std::string neighbour = text;
        neighbour[at] = char(neighbour[at] ^ 1);
        ask(neighbour);
        ask(text);
    }
}

// The answer of the usual forms, where it gives one, is verificar's.
void checkExactForm(const std::string &text)
{
    const std::optional<core::Resultado> exact = core::exactFormAnswer(text.data(), text.size());
    if (exact && *exact != core::verificar(text))
        fail("another answer for a number in its usual form", text);
}

// The input's bytes laid into one of the forms (the first byte picks which):
// mostly what the form holds at each place, a digit, a letter of either
// case or the separator, and now and then the byte itself.
std::string shapedLike(const uint8_t *data, std::size_t size)
{
    static const char *const shapes[] = { "ddddddddddd", "ddd.ddd.ddd-dd", "xxxxxxxxxxxxdd",
                                          "xx.xxx.xxx/xxxx-dd" };
    const std::string shape = shapes[size == 0 ? 0 : data[0] % 4];
    std::string text;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const unsigned b = i + 1 < size ? data[i + 1] : '0';
        const char s = shape[i];
        if (s == 'd')
            text += b < 230 ? char('0' + b % 10) : char(b);
        else if (s == 'x')
            text += b < 150   ? char('0' + b % 10)
                    : b < 200 ? char('A' + b % 26)
                    : b < 230 ? char('a' + b % 26)
                              : char(b);
        else
            text += b < 240 ? s : char(b);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    checkKind(DocumentCpf, text);
    checkKind(DocumentCnpj, text);
    checkAnswers(text);
    checkExactForm(text);
    const std::string shaped = shapedLike(data, size);
    checkExactForm(shaped);
    checkAnswers(shaped);

    std::vector<char> json(textExplainRoom(size));
    const std::size_t length = textExplain(text.data(), size, true, json.data());
    if (length >= json.size() || json[0] != '{' || json[length - 1] != '}')
        fail("a JSON object that overflows or is cut", text);

    if (size >= 8) {
        int64_t value;
        std::memcpy(&value, data, sizeof value);
        checkValue(DocumentCpf, value);
        checkValue(DocumentCnpj, value);
        checkValue(DocumentCpf, value % 100000000000);
        checkValue(DocumentCnpj, value % 100000000000000);
    }
    return 0;
}
