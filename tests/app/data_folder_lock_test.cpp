// One job at a time in the data folder.
#include "app/data_folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/sjis.h"
#include "support/recording_front_end.h"
#include "support/temp_home.h"

TEST(DataFolderLock, ASecondJobIsRefusedNamingTheFirstUntilItsProcessIsGone) {
  TTempHome home;
  TRecordingFrontEnd front;
  // The first job in another process, which waits to be killed.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    TDataFolderLock lock;
    char ok = lock.Acquire(SJ("セットアップ")) ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(1);
    for (;;) pause();
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');

  TDataFolderLock second;
  EXPECT_FALSE(second.Acquire(SJ("再構築")));
  ASSERT_EQ(front.Errors().size(), 1u);
  EXPECT_EQ(SjisToUtf8(front.Errors()[0]),
            "セットアップが実行中です（プロセス " + std::to_string(first) + "）。終了してから実行してください。");

  // Killed: its lock is taken over; released, the next job takes it.
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  EXPECT_TRUE(second.Acquire(SJ("再構築")));
  TDataFolderLock third;
  EXPECT_FALSE(third.Acquire(SJ("一括予想")));
  second.Release();
  EXPECT_TRUE(third.Acquire(SJ("一括予想")));
  EXPECT_EQ(front.Errors().size(), 2u);
  close(ready[0]);
  close(ready[1]);
}
