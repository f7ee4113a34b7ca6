<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AlarmTexts</name>
    <message>
        <source>Active sensor shorted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balancing error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balancing time exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balancing head error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balancing run ended in an error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed measurement error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed limit 1 exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed limit 2 exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed sensor failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balancing system control fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbalance measurement error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbalance limit 1 exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbalance limit 2 exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbalance sensor failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No data from the unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AE sensor 1 error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AE sensor 1 shorted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AE sensor 2 error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AE sensor 2 shorted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crash limit exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitoring system control fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage input 1 fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage input 2 fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage input 3 fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage input 4 fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connection lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supervision data export cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supervision data export failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supervision data exported</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrvaOcxClass</name>
    <message>
        <source>OrvaOcx</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusKeyTexts</name>
    <message>
        <source>Unbalance sensor failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active unbalance sensor shorted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbalance sensor briefly overdriven</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbalance sensor overdriven for a long time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbalance limit 1 exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbalance limit 2 exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed sensor failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed briefly out of lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync marker passed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed limit 1 exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed limit 2 exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balancing head without error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No communication with the balancing head&apos;s sender</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short circuit in the transmitter unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No communication with the receiver board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No communication with the sensor ring of motor 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No communication with the sensor ring of motor 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balancing head movement error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Movement error of motor 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Movement error of motor 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutral position not possible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutral position not reached in time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balancing strategy not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed unstable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balancing time exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbalance increases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accepted unbalance enlargement exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed out of lock for a long time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weights too light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test unbalance is zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Determinant is zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn-off threshold reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed too high</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal speed not allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed divider invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal time limit exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many tries for minimization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (plane %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::AccessLevelPage</name>
    <message>
        <source>Access level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change access level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave service mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat new password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start-up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask for password after start-up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new passwords do not match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access level: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords are set, but the panel still starts at Administrator, so anyone who starts it may change everything.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start at Operator</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::AlarmIndicator</name>
    <message>
        <source>Alarms: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No alarms</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::AlarmListDialog</name>
    <message>
        <source>Alarms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acknowledge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acknowledge all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cleared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>acknowledged by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unacknowledged</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::BalancingPage</name>
    <message>
        <source>Balancing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This unit has no balancing function.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>good</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation speed [1/min]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbalance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual balancing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No answer from the unit to the switch to set %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit refused the switch to set %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch the balancing of %1 to set %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to set %1 not sent: the unit is not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switching to set %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set %1 is in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No answer from the unit to the run command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic balancing ended, reading the result ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic balancing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sender diagnosis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual balancing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start of automatic balancing not sent: the unit is not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop of automatic balancing not sent: the unit is not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting automatic balancing ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping automatic balancing ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic balancing running for %1 s: plane 1 %2, plane 2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic balancing ended: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (plane %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unbalance sensor failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rotation speed failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>balancing head failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>balancing strategy failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sensor overdrive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>out of lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ended by the balancing strategy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No run since the unit started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plane %1: %2 → %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration: %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plane %1 limit %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbalance plane %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::JournalView</name>
    <message>
        <source>Alarm raised</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm cleared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm acknowledged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The events could not be exported: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last 24 hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export CSV ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingGuide</name>
    <message>
        <source>Plane %1 · weight %2 at %3°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plane %1 · %2 g screw (%3) in hole %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plane %1 · %2 g screw in hole %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plane %1 · position %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual balancing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You may not view manual balancing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit is not in manual balancing. &quot;Switch to manual balancing&quot; starts it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit is busy in another mode (module state %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initial position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test weight plane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check weights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the unit&apos;s manual-balancing settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose pre-balancing (new calibration) or re-balancing (calibration of %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose pre-balancing (new calibration); there is no calibration to re-balance from.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit the weights as listed, then Next starts the spindle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The initial run is measured. Next proposes the test weight for plane 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spindle starting - %1 of %2 rpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measuring - keep the spindle running (%1 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit the test weight for plane %1 as listed; only plane %1 may be moved. Then press Next.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop the spindle and fit the weights as listed, then press Next.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop the spindle, then press Next.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit the compensation as listed, then press Next.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plane %1: required capacity %2 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plane %1: residual %2 µm, target %3 µm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target reached - Save and exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not reached yet - Next starts another round</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check that the weights sit as listed, or apply the last cycle&apos;s positions. Then press Next.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual balancing stopped with an error. Cancel ends it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit reports an unknown state (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plane %1 · unchanged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The spindle is out of lock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test weight on plane %1 is too light.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The weights on plane %1 are too light.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plane %1: missing %2 % of the required capacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit reports an error without a reason.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingPage</name>
    <message>
        <source>Switch to manual balancing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start pre-balancing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start re-balancing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply positions from last cycle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check weights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save and exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave manual balancing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual balancing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit refused the positions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the settings failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit did not take the settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the current settings failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switching the settings failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing the settings failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the calibration failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the screw lists failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading a screw list failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the test weight lists failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading a test weight list failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the last cycle&apos;s positions failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This unit has no balancing function.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection lost - the guide resumes when the unit is back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit&apos;s manual-balancing settings could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort manual balancing? Nothing is saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not sent - the unit is not connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit did not accept &quot;%1&quot; in step &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weights after this step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingPolarView</name>
    <message>
        <source>Inside: the measured vibration of plane %1. Ring: the rotor, 0 mark at the top.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingSettingsDialog</name>
    <message>
        <source>Manual-balancing settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingSettingsPanel</name>
    <message>
        <source>Settings %1 &quot;%2&quot; - %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>two-plane balancing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>single-plane balancing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plane %1: screws in %2 holes, target %3 µm, screw list &quot;%4&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plane %1: two weights, target %2 µm, test weight list &quot;%3&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrated on %1 at %2, %3 rpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not calibrated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::MonitoringControl</name>
    <message>
        <source>No answer from the unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit refused the switch to set %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop supervision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start supervision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch the monitoring of %1, module %2, to set %3?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to set %1 not sent: the unit is not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switching to set %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start of supervision not sent: the unit is not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop of supervision not sent: the unit is not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting supervision ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping supervision ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set %1 is in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit refused to start supervision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit refused to stop supervision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supervision started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supervision stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supervision control</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::MonitoringPage</name>
    <message>
        <source>Monitoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This unit has no monitoring function.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crash limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crash limit exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crash limit: %1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit %1 &quot;%2&quot; exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit %1 &quot;%2&quot;: %3 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>shorted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sensor error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>good</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Span</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supervision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AE channel %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view could not be exported: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>While paused, the mouse wheel and the arrow keys scroll through the last 10 minutes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · crossings: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ORVAWidget</name>
    <message>
        <source>No unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file could not be read. It was kept as %1; default settings are in use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no data for %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings folder of the installation cannot be written; your settings are kept in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be written to %1; changes are lost when the panel closes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::PanelPage</name>
    <message>
        <source>No unit selected - choose one on the Units page</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::PanelStatusBar</name>
    <message>
        <source>measuring data rate…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 datagrams/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>last data %1 s ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 (back to %2 after %n min without use)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::PolarPlot</name>
    <message>
        <source>Plane %1: %2 at %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ReflectableForm</name>
    <message>
        <source>%1 takes at most %2 bytes (%3 now).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs at least %2 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::RightsDialog</name>
    <message>
        <source>Wrong password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::StaleValuesBar</name>
    <message>
        <source>No data for %1 s - the faded values are the last received</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::SupervisionExport</name>
    <message>
        <source>Export supervision data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing the supervision data ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supervision data written to %1: %2 samples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export cancelled: %1 was not written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The supervision data could not be written to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export supervision data ...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::TrendChart</name>
    <message>
        <source>%1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-%1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 %)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitListModel</name>
    <message>
        <source>not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connection lost - reconnecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bundle version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Panel lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitLogModel</name>
    <message>
        <source>Received</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRACE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEBUG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INFO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FATAL</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitLogPage</name>
    <message>
        <source>Unit log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowest level shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitsPage</name>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching for units…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No units found - check the network or press Search now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter by name, address, type or serial number</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::WeightPositionsEditor</name>
    <message>
        <source>Plane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hole </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screw %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weight %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add screw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position %1 on plane %2 is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The weights on plane %1 overlap (less than %2° apart)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the test weights of plane %1 may be changed now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plane %1 needs exactly two weights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong kind of position for plane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A %1 g screw is not in the screw list of plane %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The positions on plane %1 are not valid (code %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::configuration::DeviceSettingsWidget</name>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No unit selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Article number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bundle version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Panel lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>free</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::configuration::ViewSelectionWidget</name>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balancing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual balancing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
