#include "job_runner.h"

#include <optional>

#include <QDialog>

#include "job_log_view.h"
#include "qz/resources/strings.h"

namespace qz::app {

JobRunner::JobRunner(System& system, DeviceSession& session, DeviceStatus& status, QtHost& host)
    : system_(system), session_(session), status_(status), host_(host) {
  poll_.setInterval(kStatusPollMs);
}

void JobRunner::Run(std::uint32_t commandId, const std::function<void()>& job, NeverReadySaid said) {
  bool stoppedNotReady = false;
  const ListView before = List();
  JobLogLine logLine(system_, session_, host_, commandId, before.entries, before.selected);
  {
    JobScope scope(host_);
    // A job that throws leaves the window as one that ended: the caller's guard then says why.
    struct JobEnd {
      JobRunner& runner;
      ~JobEnd() {
        runner.running_ = false;
        emit runner.jobEnded();
      }
    };
    running_ = true;
    emit jobStarted();
    const std::optional<double> modelledStart = session_.ModelledSeconds();
    const bool neverReadyBefore = session_.FlashNeverReady();
    {
      JobEnd end{*this};
      job();
    }
    // Chips that never became ready stop a job as a lost writer does; the job's own boxes
    // cannot tell the two apart.
    stoppedNotReady = !neverReadyBefore && session_.FlashNeverReady();
    // One that lost its writer did not reach its end: its time would say nothing (nor does qz
    // give it).
    const std::optional<double> modelledEnd = session_.ModelledSeconds();
    std::optional<double> hardwareSeconds;
    if (modelledStart && modelledEnd && session_.IsOpen()) {
      hardwareSeconds = *modelledEnd - *modelledStart;
      emit hardwareTimeMeasured(*hardwareSeconds);
    }
    logLine.Ended(stoppedNotReady, hardwareSeconds, List().entries);
  }
  if (stoppedNotReady && said == NeverReadySaid::kByRunJob) {
    host_.MessageBox(resources::Text(resources::kStrFlashNeverReady),
                     resources::Text(resources::kStrErrorCaption), Buttons::kOk, Icon::kError);
  }
  status_.Check();
  UpdateCommandStates();
}

int JobRunner::ExecWithPollStopped(QDialog& dialog) {
  const bool polling = poll_.isActive();
  poll_.stop();
  const int result = dialog.exec();
  if (polling) poll_.start();
  return result;
}

}  // namespace qz::app
