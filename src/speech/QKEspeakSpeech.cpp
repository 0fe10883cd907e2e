#include "speech/QKEspeakSpeech.h"

#include "speech/QKEspeakQueue.h"
#include "speech/QKTextScript.h"
#include "speech/QKWavFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <map>
#include <mutex>
#include <string>

static_assert(QKEspeakSpeech::kMinimumSpeed == espeakRATE_MINIMUM);
static_assert(QKEspeakSpeech::kMaximumSpeed == espeakRATE_MAXIMUM);

// Writes each utterance to its own numbered file, at the pace it would be spoken: the file grows in real
// time, is-speaking stays true as long as a speaker would be talking, and a stop cuts the file where the
// speech stood.
class QKEspeakSpeech::FileOutput {
public:
    FileOutput(QString folder, int sampleRate) : m_folder(std::move(folder)), m_sampleRate(sampleRate) {}

    // Opens the next numbered file and returns the key that the engine hands back with its samples.
    std::uintptr_t Begin() {
        const std::lock_guard lock(m_mutex);
        const std::uintptr_t key = m_nextKey++;
        Utterance& utterance = m_pending[key];
        const QString name = QStringLiteral("%1.wav").arg(m_nextNumber++, 6, 10, QLatin1Char('0'));
        utterance.file.Open(QDir(m_folder).filePath(name), m_sampleRate);
        return key;
    }

    // For an utterance the engine will never render.
    void Drop(std::uintptr_t key) {
        const std::lock_guard lock(m_mutex);
        m_pending.erase(key);
    }

    // Runs on the engine's thread. Returns true when rendering is to stop.
    bool Render(std::uintptr_t key, const short* samples, int count) {
        std::unique_lock lock(m_mutex);
        const auto found = m_pending.find(key);
        if (found == m_pending.end())
            return samples != nullptr;
        Utterance& utterance = found->second;
        if (samples == nullptr) { // end of the text
            m_pending.erase(found);
            return false;
        }
        if (utterance.stopped)
            return true;
        if (utterance.samples == 0)
            utterance.start = std::chrono::steady_clock::now();
        utterance.file.Append(samples, count);
        utterance.samples += count;
        const auto spoken = std::chrono::microseconds(utterance.samples * 1000000 / m_sampleRate);
        m_wake.wait_until(lock, utterance.start + spoken, [&] { return utterance.stopped; });
        return utterance.stopped;
    }

    // Lets the engine's thread leave its pause; the engine is cancelled between these two calls.
    void StopAll() {
        {
            const std::lock_guard lock(m_mutex);
            for (auto& [key, utterance] : m_pending)
                utterance.stopped = true;
        }
        m_wake.notify_all();
    }

    void CloseAll() {
        const std::lock_guard lock(m_mutex);
        m_pending.clear();
    }

    bool Busy() const {
        const std::lock_guard lock(m_mutex);
        return !m_pending.empty();
    }

private:
    struct Utterance {
        QKWavFile file;
        std::int64_t samples = 0;
        std::chrono::steady_clock::time_point start;
        bool stopped = false;
    };

    const QString m_folder;
    const int m_sampleRate;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<std::uintptr_t, Utterance> m_pending; // in speaking order
    std::uintptr_t m_nextKey = 1;
    int m_nextNumber = 1;
};

namespace {

std::atomic<bool> engineInUse{false};
// Read by the engine's thread; set before the engine renders anything and cleared after it has stopped.
QKEspeakSpeech::FileOutput* activeFiles = nullptr;

// It outlives the speech objects, as the engine does.
QKEspeakQueue& queue() {
    static QKEspeakQueue texts([](std::uintptr_t utterance) {
        if (activeFiles != nullptr)
            activeFiles->Drop(utterance);
    });
    return texts;
}

// Runs on the engine's threads, with the samples for the file output and with the engine's notices: beside
// the samples when they go to files, as the sound device plays them otherwise.
int synthCallback(short* samples, int count, espeak_EVENT* events) {
    if (events == nullptr)
        return 0;
    const auto part = reinterpret_cast<std::uintptr_t>(events[0].user_data);
    if (samples == nullptr && events[0].type == espeakEVENT_MSG_TERMINATED) {
        queue().Ended(part);
        return 0;
    }
    if (activeFiles == nullptr)
        return 0;
    const std::uintptr_t utterance = queue().UtteranceOf(part);
    // The end of a part that others follow is no end of the utterance: its file stays open for them.
    if (samples == nullptr && queue().Waits(utterance))
        return 0;
    return activeFiles->Render(utterance, samples, count) ? 1 : 0;
}

QString statusText(espeak_ng_STATUS status, espeak_ng_ERROR_CONTEXT context) {
    // The context names the file that failed, which the plain status message does not.
    char* buffer = nullptr;
    std::size_t size = 0;
    QString text;
    if (std::FILE* stream = open_memstream(&buffer, &size); stream != nullptr) {
        espeak_ng_PrintStatusCodeMessage(status, stream, context);
        std::fclose(stream);
        text = QString::fromLocal8Bit(buffer, static_cast<qsizetype>(size)).trimmed();
    }
    std::free(buffer);
    if (text.isEmpty()) {
        char message[512] = {};
        espeak_ng_GetStatusCodeMessage(status, message, sizeof message);
        text = QString::fromLocal8Bit(message);
    }
    return text;
}

QKSpeechStart failed(QKSpeechStart::Outcome outcome, QString error) {
    QKSpeechStart start;
    start.outcome = outcome;
    start.error = std::move(error);
    return start;
}

bool usableFolder(const QString& folder) {
    if (!QDir().mkpath(folder))
        return false;
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// The engine reads every voice file of its data folder anew for each list; the folder is the engine's for as
// long as it runs, which is the process, so it is read once.
const QList<QKVoice>& englishVoices() {
    static const QList<QKVoice> voices = [] {
        QList<QKVoice> english;
        for (const espeak_VOICE* const* voice = espeak_ListVoices(nullptr); *voice != nullptr; ++voice) {
            // The languages are a list of a priority byte and a name each; the first is the voice's own.
            const QLatin1StringView language((*voice)->languages + 1);
            if (language == QLatin1StringView("en") || language.startsWith(QLatin1StringView("en-")))
                english.append({QString::fromUtf8((*voice)->identifier), QString::fromUtf8((*voice)->name)});
        }
        return english;
    }();
    return voices;
}

bool startEngine(const QString& dataFolder, QString& error) {
    // espeak-ng switches the character classes to a UTF-8 locale for itself. The program's code page follows
    // that setting, so the learner's own is put back; a process still in the "C" locale has none to lose and
    // keeps espeak-ng's, which it needs to tell letters beyond ASCII.
    const std::string savedCtype = std::setlocale(LC_CTYPE, nullptr);
    const QByteArray path = QFile::encodeName(dataFolder);
    espeak_ng_InitializePath(path.isEmpty() ? nullptr : path.constData());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    const espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    if (savedCtype != "C" && savedCtype != "POSIX")
        std::setlocale(LC_CTYPE, savedCtype.c_str());
    if (status != ENS_OK) {
        error = statusText(status, context);
        espeak_ng_ClearErrorContext(&context);
        return false;
    }
    // When the voice is missing the engine keeps its default English one. A name that is no file name once
    // put in lower case, as the American one is not, is looked up in the engine's list of voices, which it
    // reads only when no list was asked for before: the one asked for here, once.
    englishVoices();
    espeak_ng_SetVoiceByName(QKEspeakSpeech::kAmericanVoice);
    return true;
}

} // namespace

// espeak-ng 1.51 cannot be started a second time in one process (a stop hangs after a restart), so the
// engine is started once, by the program's start or on first use, and stays until the process ends; each
// speech object only sets up the output.
bool QKEspeakSpeech::StartEngine(const QString& dataFolder, QString& error) {
    static std::mutex starting;
    static bool engineStarted = false;
    const std::lock_guard lock(starting);
    if (!engineStarted)
        engineStarted = startEngine(dataFolder, error);
    return engineStarted;
}

QKSpeechStart QKEspeakSpeech::Open(const QKSpeechOptions& options) {
    if (engineInUse.exchange(true))
        return failed(QKSpeechStart::Outcome::ObjectFailed,
                      QStringLiteral("The speech engine is already in use."));

    if (QString error; !StartEngine(options.dataFolder, error)) {
        engineInUse = false;
        return failed(QKSpeechStart::Outcome::EngineFailed, error);
    }

    const auto refuse = [](QString error) {
        engineInUse = false;
        return failed(QKSpeechStart::Outcome::ObjectFailed, std::move(error));
    };
    std::unique_ptr<FileOutput> files;
    espeak_ng_STATUS output = ENS_OK;
    if (options.outputFolder.isEmpty()) {
        output = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SPEAK_AUDIO, 0, nullptr);
    } else {
        if (!usableFolder(options.outputFolder))
            return refuse(
                QStringLiteral("Cannot write speech files to the folder \"%1\".").arg(options.outputFolder));
        // Small buffers, so that a stop cuts the file close to where it was asked for.
        output = espeak_ng_InitializeOutput(static_cast<espeak_ng_OUTPUT_MODE>(0), 100, nullptr);
        files = std::make_unique<FileOutput>(options.outputFolder, espeak_ng_GetSampleRate());
    }
    if (output != ENS_OK)
        return refuse(statusText(output, nullptr));
    activeFiles = files.get();
    espeak_SetSynthCallback(synthCallback);

    QKSpeechStart start;
    start.outcome = QKSpeechStart::Outcome::Started;
    start.speech.reset(new QKEspeakSpeech(std::move(files)));
    start.speech->SetVoice(options.voice);
    return start;
}

QKEspeakSpeech::QKEspeakSpeech(std::unique_ptr<FileOutput> files)
    : m_files(std::move(files)), m_speed(espeak_GetParameter(espeakRATE, 1)) {
    queue().SetSpeed(m_speed);
}

QKEspeakSpeech::~QKEspeakSpeech() {
    StopSpeaking();
    activeFiles = nullptr;
    engineInUse = false;
}

void QKEspeakSpeech::Register(const QString&, const QString&) {}

void QKEspeakSpeech::SpeakText(const QString& text) {
    if (m_enabled == 0)
        return;
    // Read by the English voice, Chinese would be spelt out as "Chinese letter" a character.
    const std::uintptr_t utterance = m_files ? m_files->Begin() : 0;
    std::vector<QKEspeakQueue::Part> parts;
    for (const QKScriptRun& run : QKScriptRuns(text))
        parts.push_back(
            {utterance, run.chinese ? QString::fromLatin1(kMandarinVoice) : m_voice, run.text.toUtf8()});
    queue().Add(std::move(parts));
}

void QKEspeakSpeech::StopSpeaking() {
    // First, so that no end of a part hands the next one to the engine while it is stopped.
    queue().Clear();
    if (m_files)
        m_files->StopAll();
    espeak_ng_Cancel();
    if (m_files)
        m_files->CloseAll();
}

void QKEspeakSpeech::SetSpeed(int wordsPerMinute) {
    m_speed = std::clamp(wordsPerMinute, kMinimumSpeed, kMaximumSpeed);
    espeak_ng_SetParameter(espeakRATE, m_speed, 0);
    queue().SetSpeed(m_speed);
}

void QKEspeakSpeech::SetEnabled(int enabled) {
    m_enabled = enabled;
    if (m_enabled == 0)
        StopSpeaking();
}

bool QKEspeakSpeech::IsSpeaking() const {
    if (m_files)
        return m_files->Busy();
    return queue().SpeakingOrWaiting();
}

QList<QKVoice> QKEspeakSpeech::EnglishVoices() const {
    return englishVoices();
}

void QKEspeakSpeech::SetVoice(const QString& identifier) {
    const QList<QKVoice> voices = EnglishVoices();
    if (std::any_of(voices.begin(), voices.end(),
                    [&](const QKVoice& voice) { return voice.identifier == identifier; }))
        m_voice = identifier;
}
