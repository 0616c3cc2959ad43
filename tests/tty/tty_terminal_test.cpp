/*
 * Runs TtyTerminal on the slave end of a pseudo-terminal while the test holds the master end and
 * plays the terminal: it types keys there and reads back the escape sequences. A presented frame
 * is sent at the next wait, so many tests call Present, then Pause(0ms), then read the master. The
 * fixtures build on one that opens the pty and saves its modes, which are compared again once the
 * terminal is gone. Signals and stops are tried on a forked child, since they would end or stop
 * the test itself.
 */
#include "tty/tty_terminal.h"

#include <dirent.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill and sigaction are POSIX
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tty/raw_mode.h"

namespace zentharo {
namespace {

using namespace std::chrono_literals;

// The environment of a UTF-8 locale in a 256-colour xterm.
const TtyEnvironment Environment = [] {
  // Everything but the colour depth stays at the defaults of TtyEnvironment, and Restored is
  // written to match them. A test that needs other habits changes a copy.
  TtyEnvironment environment;
  environment.Colours = ColourMode::Palette256;
  return environment;
}();

// What the terminal must get back on the way out: default colours, the cursor shown in its own
// shape and colour, autowrap on, the screen cleared, kitty's keyboard flags popped, alternate
// scrolling as it was, and the user's screen.
constexpr std::string_view Restored =
    "\x1b[0m\x1b[?25h\x1b[0 q\x1b[?7h\x1b]112\x1b\\\x1b[H\x1b[2J\x1b[<u\x1b[?1007r\x1b[?1049l";

// Collects bytes until none arrive for the given time, counted anew after each chunk, so a call
// that ends in silence lasts at least that long. End of input, an error or a hang-up with nothing
// left to read ends it sooner.
std::string ReadQuiet(int fd, int quietMilliseconds = 100) {
  std::string bytes;
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, quietMilliseconds) <= 0 || (ready.revents & POLLIN) == 0) return bytes;
    std::array<char, 4096> chunk{};
    const ssize_t count = read(fd, chunk.data(), chunk.size());
    if (count <= 0) return bytes;
    bytes.append(chunk.data(), static_cast<std::size_t>(count));
  }
}

std::string ReadUntil(int fd, std::string_view wanted) {
  std::string bytes;
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  // The whole text so far is searched each time, so a match split between two reads is still
  // found. After five seconds the text comes back without it, and the caller has to check.
  while (bytes.find(wanted) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    bytes += ReadQuiet(fd, 50);
  }
  return bytes;
}

// Waits up to five seconds and takes nothing, so the bytes stay for the terminal under test.
bool WaitReadable(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return poll(&ready, 1, 5000) == 1;
}

void Send(int fd, std::string_view bytes) {
  // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// The write system calls this process has made so far.
long WriteCalls() {
  // The file holds lines such as "syscw: 42". The counter covers the whole process, so a
  // difference between two calls is exact only while nothing else writes. -1 means the counter
  // could not be read.
  std::ifstream io("/proc/self/io");
  std::string name;
  long value = 0;
  while (io >> name >> value) {
    if (name == "syscw:") return value;
  }
  return -1;
}

bool SameModes(const termios& a, const termios& b) {
  // Compared field by field, because a memcmp of the whole struct would also take in padding
  // bytes.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

termios ModesOf(int fd) {
  // Stays all zeros if the modes cannot be read.
  termios modes{};
  tcgetattr(fd, &modes);
  return modes;
}

Frame LetterFrame(char letter, int row, int column) {
  Frame frame;
  frame.At(row, column) = Cell{static_cast<std::uint8_t>(letter), 0x1F};
  // The cursor position is fixed, so two frames made here differ only in their letters' cells and
  // a change between them brings no cursor move.
  frame.CursorRow = 7;
  frame.CursorColumn = 12;
  return frame;
}

class TtyTerminalTest : public ::testing::Test {
 protected:
  // 25 rows are enough for frames to be drawn; below 24 the terminal shows its notice instead.
  void SetUp() override { OpenPty(25, 80); }
  void TearDown() override {
    // -1 marks an end that was never opened or that a test has closed itself.
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }
  void OpenPty(unsigned short rows, unsigned short columns) {
    winsize size{rows, columns, 0, 0};
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    // Taken before a terminal is opened on the pty, so these are the modes that must come back.
    original_ = ModesOf(slave_);
  }
  std::unique_ptr<TtyTerminal> OpenOnPty() {
    std::string error;
    // The slave serves as both input and output. On failure the error is recorded and null
    // returned, so callers still have to check the pointer before using it.
    auto terminal = TtyTerminal::Open(error, Environment, {slave_, slave_});
    EXPECT_TRUE(terminal) << error;
    return terminal;
  }
  // Sends key bytes and waits until the terminal side can read them.
  void Type(std::string_view bytes) const {
    // The terminal must be open already: with the line still in canonical mode, bytes without a
    // newline would not become readable and the wait below would fail.
    Send(master_, bytes);
    ASSERT_TRUE(WaitReadable(slave_));
  }

  int master_ = -1;
  int slave_ = -1;
  termios original_{};
};

TEST_F(TtyTerminalTest, RefusesAnOutputThatIsNotATerminalAndWritesNothing) {
  std::array<int, 2> pipeEnds{};
  ASSERT_EQ(pipe(pipeEnds.data()), 0);
  std::string error;
  EXPECT_EQ(TtyTerminal::Open(error, Environment, {slave_, pipeEnds[1]}), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find('\n'), std::string::npos);
  // With no writer left, the read below ends at the hang-up instead of waiting out its quiet time.
  close(pipeEnds[1]);
  EXPECT_EQ(ReadQuiet(pipeEnds[0]), "");
  close(pipeEnds[0]);
  EXPECT_TRUE(SameModes(ModesOf(slave_), original_));
}

TEST_F(TtyTerminalTest, ProgramWithStdoutToAPipeSaysSoOnStderrAndFails) {
  std::array<char, 4096> self{};
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
  ASSERT_GT(length, 0);
  std::string program(self.data(), static_cast<std::size_t>(length));
  // The program is looked for one folder above the test's own: /build/tests/t gives
  // /build/tests/../zentharo.
  program = program.substr(0, program.rfind('/')) + "/../zentharo";
  ASSERT_EQ(access(program.c_str(), X_OK), 0) << program << " is not built";

  // A build for another CPU names the program that runs its programs (qemu, say) first.
  std::vector<std::string> words{ZENTHARO_EMULATOR};
  words.push_back(program);
  std::vector<char*> command;
  command.reserve(words.size() + 1);
  // The pointers lead into the strings of `words`, which must not change or move before execvp.
  // Building the array before the fork leaves the child nothing to allocate.
  for (std::string& word : words) command.push_back(word.data());
  command.push_back(nullptr);

  std::array<int, 2> out{};
  std::array<int, 2> err{};
  ASSERT_EQ(pipe(out.data()), 0);
  ASSERT_EQ(pipe(err.data()), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(slave_, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    execvp(command.front(), command.data());
    // A failed exec also gives a nonzero status, but it prints nothing, so the check for an empty
    // complaint catches it.
    _exit(127);
  }
  // The parent's copies of the write ends have to go, or the pipes would not end when the child
  // does.
  close(out[1]);
  close(err[1]);
  // The long quiet time leaves room for a slow start, under an emulator for instance.
  const std::string printed = ReadQuiet(out[0], 2000);
  const std::string complaint = ReadQuiet(err[0], 2000);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(out[0]);
  close(err[0]);

  EXPECT_EQ(printed, "");
  ASSERT_FALSE(complaint.empty());
  // The first newline is also the last byte, so the complaint is exactly one finished line.
  EXPECT_EQ(complaint.find('\n'), complaint.size() - 1) << complaint;
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_TRUE(SameModes(ModesOf(slave_), original_));
}

TEST_F(TtyTerminalTest, RawWhileOpenAndModesRestoredExactlyAfterwards) {
  auto terminal = OpenOnPty();
  ASSERT_TRUE(terminal);
  const termios raw = ModesOf(slave_);
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG), 0u);
  EXPECT_EQ(raw.c_iflag & (ICRNL | IXON), 0u);
  terminal->Present(LetterFrame('Z', 1, 1));
  // No wait has come since Present, so the frame is still unsent when the terminal is destroyed.
  terminal.reset();

  EXPECT_TRUE(SameModes(ModesOf(slave_), original_));
  const std::string bytes = ReadQuiet(master_);
  EXPECT_NE(bytes.find("\x1b[?7l"), std::string::npos) << "autowrap is turned off";
  EXPECT_NE(bytes.find('Z'), std::string::npos) << "the last frame is drawn before leaving";
  EXPECT_TRUE(bytes.starts_with("\x1b[?1049h")) << "the alternate screen comes first";
  EXPECT_TRUE(bytes.ends_with(Restored));
}

TEST_F(TtyTerminalTest, TheCursorShapeGivenBackIsTheEnvironmentsReset) {
  TtyEnvironment xterm = Environment;
  xterm.Habits.CursorShapeReset = "\x1b[2 q";
  std::string error;
  auto terminal = TtyTerminal::Open(error, xterm, {slave_, slave_});
  ASSERT_TRUE(terminal) << error;
  terminal.reset();
  const std::string bytes = ReadQuiet(master_);
  // The neighbours are part of the search, so the shape must come between showing the cursor and
  // turning autowrap on.
  EXPECT_NE(bytes.find("\x1b[?25h\x1b[2 q\x1b[?7h"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("\x1b[0 q"), std::string::npos) << bytes;
}

TEST_F(TtyTerminalTest, PresentationIsOneWriteHoldingOnlyTheChange) {
  auto terminal = OpenOnPty();
  ASSERT_TRUE(terminal);
  terminal->Present(LetterFrame('Z', 1, 1));
  // The frame goes out here; a zero pause sends it without spending time.
  terminal->Pause(0ms);
  ASSERT_NE(ReadQuiet(master_).find('Z'), std::string::npos);
  // The sanitizers make write calls of their own the first time through some paths: warm up,
  // with nothing to send, before counting.
  terminal->Present(LetterFrame('Z', 1, 1));
  terminal->Pause(0ms);
  // The result is dropped: this first call belongs to the warm-up too.
  WriteCalls();

  Frame next = LetterFrame('Z', 1, 1);
  next.At(5, 10) = Cell{'Q', 0x1F};
  terminal->Present(next);
  EXPECT_EQ(ReadQuiet(master_, 50), "") << "nothing is sent before a wait";
  // Only the Pause stands between the two counts. The ReadQuiet above comes before them, and
  // nothing is printed in between.
  const long before = WriteCalls();
  terminal->Pause(0ms);
  const long after = WriteCalls();
  ASSERT_GE(before, 0) << "no /proc/self/io";
  EXPECT_EQ(after - before, 1);
  const std::string change = ReadQuiet(master_);
  EXPECT_NE(change.find('Q'), std::string::npos);
  // Cell (1, 1) holds the same Z in both frames, so a Z here would mean a full redraw.
  EXPECT_EQ(change.find('Z'), std::string::npos) << "unchanged cells are not sent again";
  EXPECT_EQ(change.find("\x1b[2J"), std::string::npos);
}

TEST_F(TtyTerminalTest, BellRingsAfterWhatWasPresentedBeforeIt) {
  auto terminal = OpenOnPty();
  ASSERT_TRUE(terminal);
  terminal->Present(LetterFrame('Z', 1, 1));
  terminal->Bell();
  terminal->Pause(0ms);
  const std::string bytes = ReadQuiet(master_);
  const auto bell = bytes.find('\a');
  ASSERT_NE(bell, std::string::npos);
  EXPECT_LT(bytes.find('Z'), bell);
}

TEST_F(TtyTerminalTest, KeysAlreadyWaitingAreTakenBeforeAnythingIsDrawn) {
  auto terminal = OpenOnPty();
  ASSERT_TRUE(terminal);
  Type("ab");
  terminal->Present(LetterFrame('Z', 1, 1));
  EXPECT_EQ(terminal->ReadKey(), (Key{KeyKind::Character, 'a'}));
  EXPECT_EQ(terminal->ReadKey(), (Key{KeyKind::Character, 'b'}));
  // Both keys were already there, so ReadKey had no need to wait and the frame is still held back.
  // The Pause below is the first wait, and it sends it.
  EXPECT_EQ(ReadQuiet(master_, 50), "");
  terminal->Pause(0ms);
  EXPECT_NE(ReadQuiet(master_).find('Z'), std::string::npos);
}

struct TypedCase {
  const char* Name;
  std::string_view Bytes;
  Key Expected;
};

class TtyKeyTest : public TtyTerminalTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TtyKeyTest, BytesFromTheTerminalBecomeKeys) {
  auto terminal = OpenOnPty();
  ASSERT_TRUE(terminal);
  Type(GetParam().Bytes);
  EXPECT_EQ(terminal->ReadKey(), GetParam().Expected);
}

// LoneEscape and Up begin with the same byte: together they show that Escape is given only when
// nothing follows it. CtrlC arrives as byte 3 because raw mode turns ISIG off, so no SIGINT is
// raised.
INSTANTIATE_TEST_SUITE_P(Keys, TtyKeyTest,
                         ::testing::Values(TypedCase{"Digit", "7", {KeyKind::Character, '7'}},
                                           TypedCase{"Enter", "\r", {KeyKind::Enter, 0}},
                                           TypedCase{"LoneEscape", "\x1b", {KeyKind::Escape, 0}},
                                           TypedCase{"Up", "\x1b[A", {KeyKind::Up, 0}},
                                           TypedCase{"CtrlC", "\x03", {KeyKind::Break, 0}}),
                         [](const ::testing::TestParamInfo<TypedCase>& info) {
                           return std::string(info.param.Name);
                         });

struct EndCase {
  const char* Name;
  bool Pipe;  // keys from a pipe whose writer closes; otherwise the terminal hangs up
  std::string_view Bytes;
  // The keys that must be read, in this order, before the end of input is reported.
  std::vector<Key> KeysFirst;
};

class TtyEndTest : public TtyTerminalTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TtyEndTest, EndOfInputComesAfterTheLastKeyAndStays) {
  const EndCase& end = GetParam();
  alarm(20);  // a wait for a key that cannot come fails the test instead of hanging it
  std::string error;
  std::unique_ptr<TtyTerminal> terminal;
  if (end.Pipe) {
    std::array<int, 2> pipeEnds{};
    ASSERT_EQ(pipe(pipeEnds.data()), 0);
    Send(pipeEnds[1], end.Bytes);
    // The pipe keeps the bytes already sent; with its only writer closed, a read past them reports
    // the end instead of blocking.
    close(pipeEnds[1]);
    terminal = TtyTerminal::Open(error, Environment, {pipeEnds[0], slave_});
    ASSERT_TRUE(terminal) << error;
    for (const Key& key : end.KeysFirst) EXPECT_EQ(terminal->ReadKey(), key);
    EXPECT_EQ(terminal->ReadKey().Kind, KeyKind::EndOfInput);
    // Asked a second time, because the end has to last and not be reported just once.
    EXPECT_EQ(terminal->ReadKey().Kind, KeyKind::EndOfInput);
    // The terminal goes first, while the descriptor it reads from is still open.
    terminal.reset();
    close(pipeEnds[0]);
  } else {
    terminal = OpenOnPty();
    ASSERT_TRUE(terminal);
    if (!end.Bytes.empty()) Type(end.Bytes);
    close(master_);
    // Keeps TearDown from closing this number again, which might belong to another file by then.
    master_ = -1;
    for (const Key& key : end.KeysFirst) EXPECT_EQ(terminal->ReadKey(), key);
    EXPECT_EQ(terminal->ReadKey().Kind, KeyKind::EndOfInput);
    EXPECT_EQ(terminal->ReadKey().Kind, KeyKind::EndOfInput);
  }
  // An alarm left running would end the test program during some later test.
  alarm(0);
}

// In PendingEscape the input ends straight after the ESC byte, which must still come out as an
// Escape key before the end is reported.
INSTANTIATE_TEST_SUITE_P(
    Ends, TtyEndTest,
    ::testing::Values(
        EndCase{"EmptyPipe", true, "", {}},
        EndCase{"ScriptedSession",
                true,
                "\r7\r",
                {{KeyKind::Enter, 0}, {KeyKind::Character, '7'}, {KeyKind::Enter, 0}}},
        EndCase{"PendingEscape", true, "x\x1b", {{KeyKind::Character, 'x'}, {KeyKind::Escape, 0}}},
        EndCase{"HangUp", false, "", {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The terminal at 80x23, a row short of what the console can be shown in.
class TtySmallTerminalTest : public TtyTerminalTest {
 protected:
  // Replaces the base SetUp without calling it, so only one pty is opened.
  void SetUp() override { OpenPty(23, 80); }
};

TEST_F(TtySmallTerminalTest, NoticeDropsKeysAndEnlargingRepaints) {
  const int master = master_;
  auto terminal = OpenOnPty();
  ASSERT_TRUE(terminal);

  terminal->Present(LetterFrame('Z', 1, 1));
  terminal->Pause(0ms);
  const std::string notice = ReadQuiet(master);
  EXPECT_NE(notice.find("needs a terminal of at least 80x24"), std::string::npos) << notice;
  EXPECT_NE(notice.find("this one is 80x23"), std::string::npos) << notice;
  EXPECT_EQ(notice.find('Z', notice.find("Enlarge")), std::string::npos) << "no frame is drawn";

  // The key loop waits at the notice while keys are typed, the window grows and one more key
  // comes: the keys typed at the notice are dropped.
  Key read{};
  // ReadKey blocks at the notice, so it runs in a thread of its own while the test types and
  // resizes. `read` is looked at only after the join.
  std::thread reader([&] { read = terminal->ReadKey(); });
  Send(master, "a1\r");
  // Gives the reader time to take these keys while the notice is still up; read after the
  // enlargement, 'a' would be returned as the key.
  std::this_thread::sleep_for(100ms);
  const winsize size{25, 80, 0, 0};
  EXPECT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);
  raise(SIGWINCH);  // the pty is not this process's terminal, so the kernel does not send it
  // The new size has to be noticed before 'b' arrives. A 'b' taken at the notice would be dropped,
  // and the join would wait for a key that never comes.
  std::this_thread::sleep_for(100ms);
  Send(master, "b");
  reader.join();
  EXPECT_EQ(read, (Key{KeyKind::Character, 'b'}));
  terminal->Pause(0ms);
  EXPECT_NE(ReadUntil(master, "Z").find('Z'), std::string::npos);
}

struct NoticeCase {
  const char* Name;
  std::string_view Bytes;
  // The status carried by NoticeQuit: 0 when the user quits, 130 for Ctrl+C, the usual 128 plus
  // the number of SIGINT.
  int Status;
  bool Resize;  // the terminal is asked to resize itself, and back on the way out
};

class TtyNoticeKeyTest : public TtySmallTerminalTest,
                         public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(TtyNoticeKeyTest, QuitsOrAsksForTheSize) {
  const NoticeCase& c = GetParam();
  auto terminal = OpenOnPty();
  ASSERT_TRUE(terminal);
  terminal->Pause(0ms);
  // Throws away the notice itself, so that `asked` holds only what the keys brought about.
  ReadQuiet(master_);
  Type(c.Bytes);
  // Stays -1 if ReadKey returns a key instead of throwing, which matches none of the cases.
  int status = -1;
  try {
    terminal->ReadKey();
  } catch (const NoticeQuit& quit) {
    status = quit.Status;
  }
  const std::string asked = ReadQuiet(master_);
  terminal.reset();
  const std::string leaving = ReadQuiet(master_);
  EXPECT_EQ(status, c.Status);
  // The sequence gives rows before columns: 25 by 80 is asked for, and 23 by 80, the size found at
  // the start, on the way out. That last request follows the return to the user's screen.
  EXPECT_EQ(asked.find("\x1b[8;25;80t") != std::string::npos, c.Resize) << asked;
  EXPECT_EQ(leaving.ends_with("\x1b[?1049l\x1b[8;23;80t"), c.Resize) << leaving;
  // Searched for anywhere, since after a resize the restoring bytes are followed by the size
  // request.
  EXPECT_TRUE(leaving.find(Restored) != std::string::npos) << leaving;
}

// Nothing on the master side carries out the resize, so after R the notice stays up and the q
// behind it ends the read.
INSTANTIATE_TEST_SUITE_P(
    Keys, TtyNoticeKeyTest,
    ::testing::Values(NoticeCase{"q", "q", 0, false}, NoticeCase{"Q", "Q", 0, false},
                      NoticeCase{"Esc", "\x1b", 0, false}, NoticeCase{"CtrlC", "\x03", 130, false},
                      NoticeCase{"OtherKeysThenQ", "x\r7q", 0, false},
                      NoticeCase{"R", "Rq", 0, true}, NoticeCase{"r", "rQ", 0, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// A child process opens the terminal on the pty and waits for a key; the test acts on it from
// outside.
class TtyChildTest : public TtyTerminalTest {
 protected:
  // Returns once the child has drawn its first frame and is about to wait for keys. The drawing is
  // read off the master, so later reads see only what the test's own action causes.
  void StartChild() {
    std::array<int, 2> ready{};
    ASSERT_EQ(pipe(ready.data()), 0);
    child_ = fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      setpgid(0, 0);  // a group of its own, so a stop is not discarded
      // Some of the signals tried here, SIGQUIT and SIGSEGV among them, would otherwise leave a
      // core file.
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      std::string error;
      auto terminal = TtyTerminal::Open(error, Environment, {slave_, slave_});
      // The child leaves by _exit or by a signal, so it does not return into the test runner as a
      // second copy.
      if (!terminal) _exit(100);
      terminal->Present(LetterFrame('Z', 1, 1));
      terminal->Pause(0ms);
      if (write(ready[1], "r", 1) != 1) _exit(101);
      for (;;) terminal->ReadKey();
    }
    // If the child dies before its byte is written, the read below gets 0 at the end of the pipe
    // and the test fails instead of hanging.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    ASSERT_NE(ReadQuiet(master_).find('Z'), std::string::npos);
  }
  void TearDown() override {
    // 0 means the child is still there, running or stopped. One that a test has already waited for
    // gives -1, so no signal goes to a number that may have been reused.
    if (child_ > 0 && waitpid(child_, nullptr, WNOHANG) == 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    TtyTerminalTest::TearDown();
  }
  pid_t child_ = -1;
};

// How many descriptors this process has open.
int OpenDescriptors() {
  // The listing also shows the descriptor opendir is using. That is one extra on every call, so
  // two counts can be compared.
  int count = 0;
  DIR* fds = opendir("/proc/self/fd");
  if (fds == nullptr) return -1;
  while (const dirent* entry = readdir(fds)) count += entry->d_name[0] != '.' ? 1 : 0;
  closedir(fds);
  return count;
}

// A device whose modes cannot be read (not a terminal) while the output can be opened again: the
// descriptor opened for the restore is closed with the failure.
TEST(RawMode, AFailureToReadTheModesLeaksNoDescriptor) {
  const int device = open("/dev/null", O_RDWR | O_CLOEXEC);
  char name[] = "/tmp/zentharo-raw-XXXXXX";
  const int output = mkstemp(name);
  ASSERT_GE(device, 0);
  ASSERT_GE(output, 0);
  // The open descriptor keeps the file alive without its name, so nothing is left behind in /tmp.
  unlink(name);
  const int before = OpenDescriptors();
  EXPECT_THROW(RawMode(device, output, true), std::system_error);
  EXPECT_EQ(OpenDescriptors(), before);
  close(device);
  close(output);
}

// While the terminal is restored on an ending signal, every other signal waits, so that a Ctrl+C
// during SIGTERM's restore neither restores again nor changes how the process ends.
TEST_F(TtyTerminalTest, EndingSignalHandlersBlockEverySignalWhileTheyRun) {
  auto terminal = OpenOnPty();
  ASSERT_TRUE(terminal);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV, SIGUSR1}) {
    struct sigaction action {};
    // With no new action given, sigaction only reports the handler in place, here after the
    // terminal has been opened.
    ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
    for (const int other : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGWINCH}) {
      EXPECT_EQ(sigismember(&action.sa_mask, other), 1)
          << sigabbrev_np(other) << " during " << sigabbrev_np(signal);
    }
  }
}

class TtyEndingSignalTest : public TtyChildTest, public ::testing::WithParamInterface<int> {};

TEST_P(TtyEndingSignalTest, SignalRestoresTheTerminalThenEndsTheProcessByItself) {
  StartChild();
  ASSERT_EQ(kill(child_, GetParam()), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child_, &status, 0), child_);
  // The process has to die of the signal rather than exit with a status, so that its parent, a
  // shell for instance, sees the real cause.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), GetParam());
  EXPECT_TRUE(SameModes(ModesOf(slave_), original_));
  EXPECT_TRUE(ReadQuiet(master_).ends_with(Restored));
}

INSTANTIATE_TEST_SUITE_P(Signals, TtyEndingSignalTest,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

class TtySuspendTest : public TtyChildTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TtySuspendTest, StopRestoresTheTerminalAndResumeRepaints) {
  StartChild();
  if (GetParam()) {
    // Raw mode turns ISIG off, so this byte reaches the child as input and raises no SIGTSTP; the
    // program has to stop itself.
    Send(master_, "\x1a");  // Ctrl+Z typed
  } else {
    ASSERT_EQ(kill(child_, SIGTSTP), 0);
  }
  int status = 0;
  // Without WUNTRACED the call would wait for the child to end and not report the stop.
  ASSERT_EQ(waitpid(child_, &status, WUNTRACED), child_);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(SameModes(ModesOf(slave_), original_));
  EXPECT_TRUE(ReadQuiet(master_).ends_with(Restored));

  ASSERT_EQ(kill(child_, SIGCONT), 0);
  // The child presents nothing new after the stop, so this Z is the earlier frame drawn again.
  EXPECT_NE(ReadUntil(master_, "Z").find('Z'), std::string::npos);
  // Read only after the Z has been seen, to give the resumed child time to return to raw mode.
  EXPECT_EQ(ModesOf(slave_).c_lflag & (ECHO | ICANON | ISIG), 0u);
  ASSERT_EQ(kill(child_, SIGTERM), 0);
  ASSERT_EQ(waitpid(child_, &status, 0), child_);
  // The modes must be the user's a second time too: had the resume saved the raw ones as the
  // originals, this would fail.
  EXPECT_TRUE(SameModes(ModesOf(slave_), original_));
}

INSTANTIATE_TEST_SUITE_P(Ways, TtySuspendTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "CtrlZ" : "Signal"; });

}  // namespace
}  // namespace zentharo
