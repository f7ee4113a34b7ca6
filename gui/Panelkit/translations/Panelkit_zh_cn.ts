<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AlarmTexts</name>
    <message>
        <source>Active sensor shorted</source>
        <translation>有源传感器短路</translation>
    </message>
    <message>
        <source>Balancing error</source>
        <translation>平衡错误</translation>
    </message>
    <message>
        <source>Balancing time exceeded</source>
        <translation>平衡时间超限</translation>
    </message>
    <message>
        <source>Balancing head error</source>
        <translation>平衡头错误</translation>
    </message>
    <message>
        <source>Balancing run ended in an error</source>
        <translation>平衡运行因错误结束</translation>
    </message>
    <message>
        <source>Speed measurement error</source>
        <translation>转速测量错误</translation>
    </message>
    <message>
        <source>Speed limit 1 exceeded</source>
        <translation>转速限值 1 超限</translation>
    </message>
    <message>
        <source>Speed limit 2 exceeded</source>
        <translation>转速限值 2 超限</translation>
    </message>
    <message>
        <source>Speed sensor failure</source>
        <translation>转速传感器故障</translation>
    </message>
    <message>
        <source>Balancing system control fault</source>
        <translation>系统控制故障（平衡）</translation>
    </message>
    <message>
        <source>Unbalance measurement error</source>
        <translation>不平衡测量错误</translation>
    </message>
    <message>
        <source>Unbalance limit 1 exceeded</source>
        <translation>不平衡限值 1 超限</translation>
    </message>
    <message>
        <source>Unbalance limit 2 exceeded</source>
        <translation>不平衡限值 2 超限</translation>
    </message>
    <message>
        <source>Unbalance sensor failure</source>
        <translation>不平衡传感器故障</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>连接丢失</translation>
    </message>
    <message>
        <source>No data from the unit</source>
        <translation>单元无数据</translation>
    </message>
    <message>
        <source>AE sensor 1 error</source>
        <translation>AE 传感器 1 错误</translation>
    </message>
    <message>
        <source>AE sensor 1 shorted</source>
        <translation>AE 传感器 1 短路</translation>
    </message>
    <message>
        <source>AE sensor 2 error</source>
        <translation>AE 传感器 2 错误</translation>
    </message>
    <message>
        <source>AE sensor 2 shorted</source>
        <translation>AE 传感器 2 短路</translation>
    </message>
    <message>
        <source>Crash limit exceeded</source>
        <translation>碰撞限值超限</translation>
    </message>
    <message>
        <source>Limit exceeded</source>
        <translation>限值超限</translation>
    </message>
    <message>
        <source>Monitoring system control fault</source>
        <translation>系统控制故障（监控）</translation>
    </message>
    <message>
        <source>Voltage input 1 fault</source>
        <translation>电压输入 1 故障</translation>
    </message>
    <message>
        <source>Voltage input 2 fault</source>
        <translation>电压输入 2 故障</translation>
    </message>
    <message>
        <source>Voltage input 3 fault</source>
        <translation>电压输入 3 故障</translation>
    </message>
    <message>
        <source>Voltage input 4 fault</source>
        <translation>电压输入 4 故障</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>正在连接</translation>
    </message>
    <message>
        <source>connection lost</source>
        <translation>连接丢失</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>已断开</translation>
    </message>
    <message>
        <source>Supervision data export cancelled</source>
        <translation>监视数据导出已取消</translation>
    </message>
    <message>
        <source>Supervision data export failed</source>
        <translation>监视数据导出失败</translation>
    </message>
    <message>
        <source>Supervision data exported</source>
        <translation>监视数据已导出</translation>
    </message>
</context>
<context>
    <name>OrvaOcxClass</name>
    <message>
        <source>OrvaOcx</source>
        <translation>OrvaOcx</translation>
    </message>
</context>
<context>
    <name>StatusKeyTexts</name>
    <message>
        <source>Unbalance sensor failure</source>
        <translation>不平衡传感器故障</translation>
    </message>
    <message>
        <source>Active unbalance sensor shorted</source>
        <translation>有源不平衡传感器短路</translation>
    </message>
    <message>
        <source>Unbalance sensor briefly overdriven</source>
        <translation>不平衡传感器短时过载</translation>
    </message>
    <message>
        <source>Unbalance sensor overdriven for a long time</source>
        <translation>不平衡传感器长时间过载</translation>
    </message>
    <message>
        <source>Unbalance limit 1 exceeded</source>
        <translation>不平衡限值 1 超限</translation>
    </message>
    <message>
        <source>Unbalance limit 2 exceeded</source>
        <translation>不平衡限值 2 超限</translation>
    </message>
    <message>
        <source>Speed sensor failure</source>
        <translation>转速传感器故障</translation>
    </message>
    <message>
        <source>Speed briefly out of lock</source>
        <translation>转速短时失锁</translation>
    </message>
    <message>
        <source>Sync marker passed</source>
        <translation>已通过同步标记</translation>
    </message>
    <message>
        <source>Speed limit 1 exceeded</source>
        <translation>转速限值 1 超限</translation>
    </message>
    <message>
        <source>Speed limit 2 exceeded</source>
        <translation>转速限值 2 超限</translation>
    </message>
    <message>
        <source>Balancing head without error</source>
        <translation>平衡头无错误</translation>
    </message>
    <message>
        <source>No communication with the balancing head&apos;s sender</source>
        <translation>与平衡头发送器无通信</translation>
    </message>
    <message>
        <source>Short circuit in the transmitter unit</source>
        <translation>发送单元短路</translation>
    </message>
    <message>
        <source>No communication with the receiver board</source>
        <translation>与接收板无通信</translation>
    </message>
    <message>
        <source>No communication with the sensor ring of motor 1</source>
        <translation>与电机 1 的传感器环无通信</translation>
    </message>
    <message>
        <source>No communication with the sensor ring of motor 2</source>
        <translation>与电机 2 的传感器环无通信</translation>
    </message>
    <message>
        <source>Balancing head movement error</source>
        <translation>平衡头运动错误</translation>
    </message>
    <message>
        <source>Movement error of motor 1</source>
        <translation>电机 1 运动错误</translation>
    </message>
    <message>
        <source>Movement error of motor 2</source>
        <translation>电机 2 运动错误</translation>
    </message>
    <message>
        <source>Neutral position not possible</source>
        <translation>无法到达中性位置</translation>
    </message>
    <message>
        <source>Neutral position not reached in time</source>
        <translation>未及时到达中性位置</translation>
    </message>
    <message>
        <source>Balancing strategy not supported</source>
        <translation>不支持该平衡策略</translation>
    </message>
    <message>
        <source>Speed unstable</source>
        <translation>转速不稳定</translation>
    </message>
    <message>
        <source>Balancing time exceeded</source>
        <translation>平衡时间超限</translation>
    </message>
    <message>
        <source>Unbalance increases</source>
        <translation>不平衡量增大</translation>
    </message>
    <message>
        <source>Accepted unbalance enlargement exceeded</source>
        <translation>超出允许的不平衡量增幅</translation>
    </message>
    <message>
        <source>Speed out of lock for a long time</source>
        <translation>转速长时间失锁</translation>
    </message>
    <message>
        <source>Weights too light</source>
        <translation>配重过轻</translation>
    </message>
    <message>
        <source>Test unbalance is zero</source>
        <translation>测试不平衡量为零</translation>
    </message>
    <message>
        <source>Determinant is zero</source>
        <translation>行列式为零</translation>
    </message>
    <message>
        <source>Turn-off threshold reached</source>
        <translation>已达到关断阈值</translation>
    </message>
    <message>
        <source>Speed too high</source>
        <translation>转速过高</translation>
    </message>
    <message>
        <source>Internal speed not allowed</source>
        <translation>不允许内部转速</translation>
    </message>
    <message>
        <source>Speed divider invalid</source>
        <translation>转速分频器无效</translation>
    </message>
    <message>
        <source>Internal time limit exceeded</source>
        <translation>内部时间限值超限</translation>
    </message>
    <message>
        <source>Too many tries for minimization</source>
        <translation>最小化尝试次数过多</translation>
    </message>
    <message>
        <source>%1 (plane %2)</source>
        <translation>%1（平面 %2）</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::AccessLevelPage</name>
    <message>
        <source>Access level</source>
        <translation>访问级别</translation>
    </message>
    <message>
        <source>Change access level</source>
        <translation>更改访问级别</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>服务</translation>
    </message>
    <message>
        <source>Service password</source>
        <translation>服务密码</translation>
    </message>
    <message>
        <source>Service login</source>
        <translation>服务登录</translation>
    </message>
    <message>
        <source>Leave service mode</source>
        <translation>退出服务模式</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>更改密码</translation>
    </message>
    <message>
        <source>Old password</source>
        <translation>旧密码</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>新密码</translation>
    </message>
    <message>
        <source>Repeat new password</source>
        <translation>再次输入新密码</translation>
    </message>
    <message>
        <source>Start-up</source>
        <translation>启动</translation>
    </message>
    <message>
        <source>Ask for password after start-up</source>
        <translation>启动后询问密码</translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation>密码错误</translation>
    </message>
    <message>
        <source>Password changed</source>
        <translation>密码已更改</translation>
    </message>
    <message>
        <source>The new passwords do not match</source>
        <translation>两次输入的新密码不一致</translation>
    </message>
    <message>
        <source>Access level: %1</source>
        <translation>访问级别：%1</translation>
    </message>
    <message>
        <source>Passwords are set, but the panel still starts at Administrator, so anyone who starts it may change everything.</source>
        <translation>已设置密码，但面板仍以管理员身份启动，任何启动它的人都可以更改所有内容。</translation>
    </message>
    <message>
        <source>Start at Operator</source>
        <translation>以操作员身份启动</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::AlarmIndicator</name>
    <message>
        <source>Alarms: %1</source>
        <translation>报警：%1</translation>
    </message>
    <message>
        <source>No alarms</source>
        <translation>无报警</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::AlarmListDialog</name>
    <message>
        <source>Alarms</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单元</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Acknowledge</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Acknowledge all</source>
        <translation>全部确认</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>All units</source>
        <translation>所有单元</translation>
    </message>
    <message>
        <source>cleared</source>
        <translation>已消除</translation>
    </message>
    <message>
        <source>active</source>
        <translation>活动</translation>
    </message>
    <message>
        <source>acknowledged by %1</source>
        <translation>由 %1 确认</translation>
    </message>
    <message>
        <source>unacknowledged</source>
        <translation>未确认</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::BalancingPage</name>
    <message>
        <source>Balancing</source>
        <translation>平衡</translation>
    </message>
    <message>
        <source>This unit has no balancing function.</source>
        <translation>该单元没有平衡功能。</translation>
    </message>
    <message>
        <source>bad</source>
        <translation>故障</translation>
    </message>
    <message>
        <source>good</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Plane %1</source>
        <translation>平面 %1</translation>
    </message>
    <message>
        <source>Rotation speed [1/min]</source>
        <translation>转速 [1/min]</translation>
    </message>
    <message>
        <source>Unbalance</source>
        <translation>不平衡量</translation>
    </message>
    <message>
        <source>System control</source>
        <translation>系统监控</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Module state</source>
        <translation>模块状态</translation>
    </message>
    <message>
        <source>Set in use</source>
        <translation>活动参数组</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Switch set</source>
        <translation>切换参数组</translation>
    </message>
    <message>
        <source>Manual balancing…</source>
        <translation>手动平衡…</translation>
    </message>
    <message>
        <source>No answer from the unit to the switch to set %1</source>
        <translation>单元未响应切换到参数组 %1</translation>
    </message>
    <message>
        <source>The unit refused the switch to set %1</source>
        <translation>单元拒绝切换到参数组 %1</translation>
    </message>
    <message>
        <source>Switch the balancing of %1 to set %2?</source>
        <translation>将 %1 的平衡切换到参数组 %2？</translation>
    </message>
    <message>
        <source>Switch to set %1 not sent: the unit is not connected</source>
        <translation>未发送切换到参数组 %1：单元未连接</translation>
    </message>
    <message>
        <source>Switching to set %1 ...</source>
        <translation>正在切换到参数组 %1 ...</translation>
    </message>
    <message>
        <source>Set %1 is in use</source>
        <translation>参数组 %1 正在使用</translation>
    </message>
    <message>
        <source>No answer from the unit to the run command</source>
        <translation>单元未响应平衡命令</translation>
    </message>
    <message>
        <source>Automatic balancing ended, reading the result ...</source>
        <translation>自动平衡已结束，正在读取结果 ...</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>空闲</translation>
    </message>
    <message>
        <source>Automatic balancing</source>
        <translation>自动平衡</translation>
    </message>
    <message>
        <source>Manual control</source>
        <translation>手动控制</translation>
    </message>
    <message>
        <source>Sender diagnosis</source>
        <translation>发送器诊断</translation>
    </message>
    <message>
        <source>Manual balancing</source>
        <translation>手动平衡</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>测试</translation>
    </message>
    <message>
        <source>Starting up</source>
        <translation>正在启动</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Start of automatic balancing not sent: the unit is not connected</source>
        <translation>未发送自动平衡启动命令：单元未连接</translation>
    </message>
    <message>
        <source>Stop of automatic balancing not sent: the unit is not connected</source>
        <translation>未发送自动平衡停止命令：单元未连接</translation>
    </message>
    <message>
        <source>Starting automatic balancing ...</source>
        <translation>正在启动自动平衡 ...</translation>
    </message>
    <message>
        <source>Stopping automatic balancing ...</source>
        <translation>正在停止自动平衡 ...</translation>
    </message>
    <message>
        <source>Automatic balancing running for %1 s: plane 1 %2, plane 2 %3</source>
        <translation>自动平衡已运行 %1 秒：平面 1 %2，平面 2 %3</translation>
    </message>
    <message>
        <source>Automatic balancing ended: %1</source>
        <translation>自动平衡已结束：%1</translation>
    </message>
    <message>
        <source>%1 (plane %2)</source>
        <translation>%1（平面 %2）</translation>
    </message>
    <message>
        <source>unbalance sensor failure</source>
        <translation>不平衡传感器故障</translation>
    </message>
    <message>
        <source>rotation speed failure</source>
        <translation>转速故障</translation>
    </message>
    <message>
        <source>balancing head failure</source>
        <translation>平衡头故障</translation>
    </message>
    <message>
        <source>balancing strategy failure</source>
        <translation>平衡策略故障</translation>
    </message>
    <message>
        <source>sensor overdrive</source>
        <translation>传感器过载</translation>
    </message>
    <message>
        <source>out of lock</source>
        <translation>失锁</translation>
    </message>
    <message>
        <source>Target reached</source>
        <translation>已达到目标</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>ended by the balancing strategy</source>
        <translation>由平衡策略终止</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>错误：%1</translation>
    </message>
    <message>
        <source>No run since the unit started</source>
        <translation>单元启动以来未运行</translation>
    </message>
    <message>
        <source>Plane %1: %2 → %3</source>
        <translation>平面 %1：%2 → %3</translation>
    </message>
    <message>
        <source>Duration: %1 s</source>
        <translation>持续时间：%1 秒</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>幅值</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>启动</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Limit %1</source>
        <translation>限值 %1</translation>
    </message>
    <message>
        <source>Plane %1 limit %2</source>
        <translation>平面 %1 限值 %2</translation>
    </message>
    <message>
        <source>Unbalance plane %1</source>
        <translation>平面 %1 不平衡量</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::JournalView</name>
    <message>
        <source>Alarm raised</source>
        <translation>报警产生</translation>
    </message>
    <message>
        <source>Alarm cleared</source>
        <translation>报警消除</translation>
    </message>
    <message>
        <source>Alarm acknowledged</source>
        <translation>报警已确认</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Set switch</source>
        <translation>参数组切换</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Export events</source>
        <translation>导出事件</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>The events could not be exported: %1</source>
        <translation>无法导出事件：%1</translation>
    </message>
    <message>
        <source>Current unit</source>
        <translation>当前单元</translation>
    </message>
    <message>
        <source>All units</source>
        <translation>所有单元</translation>
    </message>
    <message>
        <source>All events</source>
        <translation>所有事件</translation>
    </message>
    <message>
        <source>Last hour</source>
        <translation>最近一小时</translation>
    </message>
    <message>
        <source>Last 24 hours</source>
        <translation>最近 24 小时</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>最近 7 天</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>Export CSV ...</source>
        <translation>导出 CSV ...</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单元</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingGuide</name>
    <message>
        <source>Plane %1 · weight %2 at %3°</source>
        <translation>平面 %1 · 配重 %2 位于 %3°</translation>
    </message>
    <message>
        <source>Plane %1 · %2 g screw (%3) in hole %4</source>
        <translation>平面 %1 · %2 g 螺钉（%3）装入孔 %4</translation>
    </message>
    <message>
        <source>Plane %1 · %2 g screw in hole %3</source>
        <translation>平面 %1 · %2 g 螺钉装入孔 %3</translation>
    </message>
    <message>
        <source>Plane %1 · position %2</source>
        <translation>平面 %1 · 位置 %2</translation>
    </message>
    <message>
        <source>Manual balancing</source>
        <translation>手动平衡</translation>
    </message>
    <message>
        <source>You may not view manual balancing.</source>
        <translation>您无权查看手动平衡。</translation>
    </message>
    <message>
        <source>The unit is not in manual balancing. &quot;Switch to manual balancing&quot; starts it.</source>
        <translation>单元不在手动平衡模式。点击“切换到手动平衡”即可开始。</translation>
    </message>
    <message>
        <source>The unit is busy in another mode (module state %1).</source>
        <translation>单元正处于其他模式（模块状态 %1）。</translation>
    </message>
    <message>
        <source>Initial position</source>
        <translation>初始位置</translation>
    </message>
    <message>
        <source>Test weight plane %1</source>
        <translation>平面 %1 试重</translation>
    </message>
    <message>
        <source>Compensation</source>
        <translation>补偿</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Check weights</source>
        <translation>检查配重</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Reading the unit&apos;s manual-balancing settings…</source>
        <translation>正在读取单元的手动平衡设置…</translation>
    </message>
    <message>
        <source>Choose pre-balancing (new calibration) or re-balancing (calibration of %1).</source>
        <translation>请选择预平衡（新校准）或再平衡（%1 的校准）。</translation>
    </message>
    <message>
        <source>Choose pre-balancing (new calibration); there is no calibration to re-balance from.</source>
        <translation>请选择预平衡（新校准）；没有可用于再平衡的校准。</translation>
    </message>
    <message>
        <source>Fit the weights as listed, then Next starts the spindle.</source>
        <translation>按列表安装配重，然后点击“下一步”启动主轴。</translation>
    </message>
    <message>
        <source>The initial run is measured. Next proposes the test weight for plane 1.</source>
        <translation>初始运行已测量。点击“下一步”给出平面 1 的试重建议。</translation>
    </message>
    <message>
        <source>Spindle starting - %1 of %2 rpm</source>
        <translation>主轴启动中 - %1 / %2 rpm</translation>
    </message>
    <message>
        <source>Measuring - keep the spindle running (%1 s)</source>
        <translation>测量中 - 请保持主轴运转（%1 秒）</translation>
    </message>
    <message>
        <source>Fit the test weight for plane %1 as listed; only plane %1 may be moved. Then press Next.</source>
        <translation>按列表安装平面 %1 的试重；只能改动平面 %1。然后点击“下一步”。</translation>
    </message>
    <message>
        <source>Stop the spindle and fit the weights as listed, then press Next.</source>
        <translation>停止主轴并按列表安装配重，然后点击“下一步”。</translation>
    </message>
    <message>
        <source>Stop the spindle, then press Next.</source>
        <translation>停止主轴，然后点击“下一步”。</translation>
    </message>
    <message>
        <source>Fit the compensation as listed, then press Next.</source>
        <translation>按列表安装补偿配重，然后点击“下一步”。</translation>
    </message>
    <message>
        <source>Plane %1: required capacity %2 %</source>
        <translation>平面 %1：所需容量 %2 %</translation>
    </message>
    <message>
        <source>Plane %1: residual %2 µm, target %3 µm</source>
        <translation>平面 %1：残余 %2 µm，目标 %3 µm</translation>
    </message>
    <message>
        <source>Target reached - Save and exit</source>
        <translation>已达到目标 - 保存并退出</translation>
    </message>
    <message>
        <source>Not reached yet - Next starts another round</source>
        <translation>尚未达到 - 点击“下一步”开始新一轮</translation>
    </message>
    <message>
        <source>Check that the weights sit as listed, or apply the last cycle&apos;s positions. Then press Next.</source>
        <translation>检查配重是否按列表安装，或应用上一周期的位置。然后点击“下一步”。</translation>
    </message>
    <message>
        <source>Manual balancing stopped with an error. Cancel ends it.</source>
        <translation>手动平衡因错误而停止。点击“取消”结束。</translation>
    </message>
    <message>
        <source>The unit reports an unknown state (%1).</source>
        <translation>单元报告未知状态（%1）。</translation>
    </message>
    <message>
        <source>Plane %1 · unchanged</source>
        <translation>平面 %1 · 不变</translation>
    </message>
    <message>
        <source>The spindle is out of lock.</source>
        <translation>主轴失锁。</translation>
    </message>
    <message>
        <source>The test weight on plane %1 is too light.</source>
        <translation>平面 %1 的试重太轻。</translation>
    </message>
    <message>
        <source>The weights on plane %1 are too light.</source>
        <translation>平面 %1 的配重太轻。</translation>
    </message>
    <message>
        <source>Plane %1: missing %2 % of the required capacity</source>
        <translation>平面 %1：所需容量缺少 %2 %</translation>
    </message>
    <message>
        <source>The unit reports an error without a reason.</source>
        <translation>单元报告了未说明原因的错误。</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingPage</name>
    <message>
        <source>Switch to manual balancing</source>
        <translation>切换到手动平衡</translation>
    </message>
    <message>
        <source>Start pre-balancing</source>
        <translation>开始预平衡</translation>
    </message>
    <message>
        <source>Start re-balancing</source>
        <translation>开始再平衡</translation>
    </message>
    <message>
        <source>Apply positions from last cycle</source>
        <translation>应用上一周期的位置</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Check weights</source>
        <translation>检查配重</translation>
    </message>
    <message>
        <source>Save and exit</source>
        <translation>保存并退出</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Leave manual balancing</source>
        <translation>退出手动平衡</translation>
    </message>
    <message>
        <source>Manual balancing</source>
        <translation>手动平衡</translation>
    </message>
    <message>
        <source>The unit refused the positions.</source>
        <translation>单元拒绝了这些位置。</translation>
    </message>
    <message>
        <source>Reading the settings failed</source>
        <translation>读取设置失败</translation>
    </message>
    <message>
        <source>The unit did not take the settings</source>
        <translation>单元未接受这些设置</translation>
    </message>
    <message>
        <source>Reading the current settings failed</source>
        <translation>读取当前设置失败</translation>
    </message>
    <message>
        <source>Switching the settings failed</source>
        <translation>切换设置失败</translation>
    </message>
    <message>
        <source>Changing the settings failed</source>
        <translation>更改设置失败</translation>
    </message>
    <message>
        <source>Reading the calibration failed</source>
        <translation>读取校准失败</translation>
    </message>
    <message>
        <source>Reading the screw lists failed</source>
        <translation>读取螺钉列表失败</translation>
    </message>
    <message>
        <source>Reading a screw list failed</source>
        <translation>读取某个螺钉列表失败</translation>
    </message>
    <message>
        <source>Reading the test weight lists failed</source>
        <translation>读取试重列表失败</translation>
    </message>
    <message>
        <source>Reading a test weight list failed</source>
        <translation>读取某个试重列表失败</translation>
    </message>
    <message>
        <source>Reading the last cycle&apos;s positions failed</source>
        <translation>读取上一周期的位置失败</translation>
    </message>
    <message>
        <source>This unit has no balancing function.</source>
        <translation>该单元没有平衡功能。</translation>
    </message>
    <message>
        <source>Connection lost - the guide resumes when the unit is back.</source>
        <translation>连接已断开 - 单元恢复后引导将继续。</translation>
    </message>
    <message>
        <source>The unit&apos;s manual-balancing settings could not be read.</source>
        <translation>无法读取单元的手动平衡设置。</translation>
    </message>
    <message>
        <source>Abort manual balancing? Nothing is saved.</source>
        <translation>中止手动平衡？不会保存任何内容。</translation>
    </message>
    <message>
        <source>Not sent - the unit is not connected.</source>
        <translation>未发送 - 单元未连接。</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>The unit did not accept &quot;%1&quot; in step &quot;%2&quot;.</source>
        <translation>单元在步骤“%2”中未接受“%1”。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Weights after this step</source>
        <translation>此步骤后的配重</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingPolarView</name>
    <message>
        <source>Inside: the measured vibration of plane %1. Ring: the rotor, 0 mark at the top.</source>
        <translation>内部：平面 %1 的实测振动。外环：转子，0 标记在顶部。</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingSettingsDialog</name>
    <message>
        <source>Manual-balancing settings</source>
        <translation>手动平衡设置</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ManualBalancingSettingsPanel</name>
    <message>
        <source>Settings %1 &quot;%2&quot; - %3</source>
        <translation>设置 %1“%2” - %3</translation>
    </message>
    <message>
        <source>two-plane balancing</source>
        <translation>双平面平衡</translation>
    </message>
    <message>
        <source>single-plane balancing</source>
        <translation>单平面平衡</translation>
    </message>
    <message>
        <source>Plane %1: screws in %2 holes, target %3 µm, screw list &quot;%4&quot;</source>
        <translation>平面 %1：%2 个孔装螺钉，目标 %3 µm，螺钉列表“%4”</translation>
    </message>
    <message>
        <source>Plane %1: two weights, target %2 µm, test weight list &quot;%3&quot;</source>
        <translation>平面 %1：两个配重，目标 %2 µm，试重列表“%3”</translation>
    </message>
    <message>
        <source>Calibrated on %1 at %2, %3 rpm</source>
        <translation>校准于 %1 %2，%3 rpm</translation>
    </message>
    <message>
        <source>Not calibrated</source>
        <translation>未校准</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>切换</translation>
    </message>
    <message>
        <source>Edit…</source>
        <translation>编辑…</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::MonitoringControl</name>
    <message>
        <source>No answer from the unit</source>
        <translation>单元无响应</translation>
    </message>
    <message>
        <source>The unit refused the switch to set %1</source>
        <translation>单元拒绝切换到参数组 %1</translation>
    </message>
    <message>
        <source>Stop supervision</source>
        <translation>停止监控</translation>
    </message>
    <message>
        <source>Start supervision</source>
        <translation>启动监控</translation>
    </message>
    <message>
        <source>Switch set</source>
        <translation>切换参数组</translation>
    </message>
    <message>
        <source>Switch the monitoring of %1, module %2, to set %3?</source>
        <translation>将 %1 模块 %2 的监控切换到参数组 %3？</translation>
    </message>
    <message>
        <source>Switch to set %1 not sent: the unit is not connected</source>
        <translation>未发送切换到参数组 %1：单元未连接</translation>
    </message>
    <message>
        <source>Switching to set %1 ...</source>
        <translation>正在切换到参数组 %1 ...</translation>
    </message>
    <message>
        <source>Start of supervision not sent: the unit is not connected</source>
        <translation>未发送监控启动命令：单元未连接</translation>
    </message>
    <message>
        <source>Stop of supervision not sent: the unit is not connected</source>
        <translation>未发送监控停止命令：单元未连接</translation>
    </message>
    <message>
        <source>Starting supervision ...</source>
        <translation>正在启动监控 ...</translation>
    </message>
    <message>
        <source>Stopping supervision ...</source>
        <translation>正在停止监控 ...</translation>
    </message>
    <message>
        <source>Set %1 is in use</source>
        <translation>参数组 %1 已启用</translation>
    </message>
    <message>
        <source>The unit refused to start supervision</source>
        <translation>单元拒绝启动监控</translation>
    </message>
    <message>
        <source>The unit refused to stop supervision</source>
        <translation>单元拒绝停止监控</translation>
    </message>
    <message>
        <source>Supervision started</source>
        <translation>监控已启动</translation>
    </message>
    <message>
        <source>Supervision stopped</source>
        <translation>监控已停止</translation>
    </message>
    <message>
        <source>Supervision control</source>
        <translation>监控控制</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::MonitoringPage</name>
    <message>
        <source>Monitoring</source>
        <translation>监测</translation>
    </message>
    <message>
        <source>AE</source>
        <translation>AE</translation>
    </message>
    <message>
        <source>Crash</source>
        <translation>碰撞</translation>
    </message>
    <message>
        <source>This unit has no monitoring function.</source>
        <translation>该单元没有监测功能。</translation>
    </message>
    <message>
        <source>started</source>
        <translation>已启动</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>Crash limit</source>
        <translation>碰撞限值</translation>
    </message>
    <message>
        <source>Crash limit exceeded</source>
        <translation>超出碰撞限值</translation>
    </message>
    <message>
        <source>Crash limit: %1 %</source>
        <translation>碰撞限值：%1 %</translation>
    </message>
    <message>
        <source>Limit %1 &quot;%2&quot; exceeded</source>
        <translation>超出限值 %1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Limit %1 &quot;%2&quot;: %3 %</source>
        <translation>限值 %1 &quot;%2&quot;：%3 %</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>shorted</source>
        <translation>短路</translation>
    </message>
    <message>
        <source>sensor error</source>
        <translation>传感器故障</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>bad</source>
        <translation>故障</translation>
    </message>
    <message>
        <source>good</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>模块</translation>
    </message>
    <message>
        <source>Module 1</source>
        <translation>模块 1</translation>
    </message>
    <message>
        <source>Module 2</source>
        <translation>模块 2</translation>
    </message>
    <message>
        <source>Span</source>
        <translation>时间范围</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Supervision</source>
        <translation>监视</translation>
    </message>
    <message>
        <source>Active set</source>
        <translation>活动参数组</translation>
    </message>
    <message>
        <source>Set name</source>
        <translation>参数组名称</translation>
    </message>
    <message>
        <source>Limits</source>
        <translation>限值</translation>
    </message>
    <message>
        <source>Voltage channels</source>
        <translation>电压通道</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Amplification</source>
        <translation>放大倍数</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Voltage %1</source>
        <translation>电压 %1</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>AE channel %1</source>
        <translation>AE 通道 %1</translation>
    </message>
    <message>
        <source>System control</source>
        <translation>系统监控</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Export view</source>
        <translation>导出视图</translation>
    </message>
    <message>
        <source>The view could not be exported: %1</source>
        <translation>无法导出视图：%1</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG 图像 (*.png)</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 分钟</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>刻度</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>While paused, the mouse wheel and the arrow keys scroll through the last 10 minutes.</source>
        <translation>暂停时，可用鼠标滚轮和方向键浏览最近 10 分钟。</translation>
    </message>
    <message>
        <source>Reset view</source>
        <translation>重置视图</translation>
    </message>
    <message>
        <source>%1 · crossings: %2</source>
        <translation>%1 · 超限次数：%2</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>已锁定</translation>
    </message>
    <message>
        <source>Unknown (%1)</source>
        <translation>未知 (%1)</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ORVAWidget</name>
    <message>
        <source>No unit</source>
        <translation>无单元</translation>
    </message>
    <message>
        <source>Switch language</source>
        <translation>切换语言</translation>
    </message>
    <message>
        <source>The settings file could not be read. It was kept as %1; default settings are in use.</source>
        <translation>无法读取设置文件。该文件已保留为 %1；当前使用默认设置。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>no data for %1 s</source>
        <translation>%1 秒无数据</translation>
    </message>
    <message>
        <source>The settings folder of the installation cannot be written; your settings are kept in %1.</source>
        <translation>无法写入安装目录中的设置文件夹；您的设置保存在 %1。</translation>
    </message>
    <message>
        <source>The settings could not be written to %1; changes are lost when the panel closes.</source>
        <translation>无法将设置写入 %1；关闭面板后更改将丢失。</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::PanelPage</name>
    <message>
        <source>No unit selected - choose one on the Units page</source>
        <translation>未选择单元 - 请在“单元”页面上选择一个</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::PanelStatusBar</name>
    <message>
        <source>measuring data rate…</source>
        <translation>正在测量数据速率…</translation>
    </message>
    <message>
        <source>%1 datagrams/s</source>
        <translation>%1 个数据报/秒</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>无数据</translation>
    </message>
    <message>
        <source>last data %1 s ago</source>
        <translation>最后数据于 %1 秒前</translation>
    </message>
    <message numerus="yes">
        <source>%1 (back to %2 after %n min without use)</source>
        <translation>
            <numerusform>%1（无操作 %n 分钟后返回 %2）</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::PolarPlot</name>
    <message>
        <source>Plane %1: %2 at %3</source>
        <translation>平面 %1：%2，%3</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::ReflectableForm</name>
    <message>
        <source>%1 takes at most %2 bytes (%3 now).</source>
        <translation>%1 最多 %2 字节（当前 %3）。</translation>
    </message>
    <message>
        <source>%1 needs at least %2 bytes.</source>
        <translation>%1 至少需要 %2 字节。</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::RightsDialog</name>
    <message>
        <source>Wrong password</source>
        <translation>密码错误</translation>
    </message>
    <message>
        <source>Access level</source>
        <translation>访问级别</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::StaleValuesBar</name>
    <message>
        <source>No data for %1 s - the faded values are the last received</source>
        <translation>%1 秒无数据 - 褪色的数值为最后接收到的值</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::SupervisionExport</name>
    <message>
        <source>Export supervision data</source>
        <translation>导出监视数据</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>Writing the supervision data ...</source>
        <translation>正在写入监视数据 ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Supervision data written to %1: %2 samples</source>
        <translation>监视数据已写入 %1：%2 个采样</translation>
    </message>
    <message>
        <source>Export cancelled: %1 was not written</source>
        <translation>导出已取消：未写入 %1</translation>
    </message>
    <message>
        <source>The supervision data could not be written to %1: %2</source>
        <translation>无法将监视数据写入 %1：%2</translation>
    </message>
    <message>
        <source>Export supervision data ...</source>
        <translation>导出监视数据 ...</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::TrendChart</name>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>now</source>
        <translation>现在</translation>
    </message>
    <message>
        <source>-%1 s</source>
        <translation>-%1 s</translation>
    </message>
    <message>
        <source>%1 (%2 %)</source>
        <translation>%1 (%2 %)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitListModel</name>
    <message>
        <source>not connected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>已断开</translation>
    </message>
    <message>
        <source>connection lost - reconnecting</source>
        <translation>连接丢失 - 正在重新连接</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>正在连接</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>no</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Bundle version</source>
        <translation>Bundle 版本</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Alive</source>
        <translation>心跳</translation>
    </message>
    <message>
        <source>Panel lock</source>
        <translation>面板锁定</translation>
    </message>
    <message>
        <source>In use</source>
        <translation>使用中</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>无数据</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitLogModel</name>
    <message>
        <source>Received</source>
        <translation>接收时间</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>级别</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>TRACE</source>
        <translation>跟踪</translation>
    </message>
    <message>
        <source>DEBUG</source>
        <translation>调试</translation>
    </message>
    <message>
        <source>INFO</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>WARN</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>FATAL</source>
        <translation>致命</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitLogPage</name>
    <message>
        <source>Unit log</source>
        <translation>单元日志</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Lowest level shown</source>
        <translation>显示的最低级别</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>日志</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>事件</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::UnitsPage</name>
    <message>
        <source>Units</source>
        <translation>单元</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Search now</source>
        <translation>立即搜索</translation>
    </message>
    <message>
        <source>Searching for units…</source>
        <translation>正在搜索单元…</translation>
    </message>
    <message>
        <source>No units found - check the network or press Search now</source>
        <translation>未找到单元 - 请检查网络或点击“立即搜索”</translation>
    </message>
    <message>
        <source>Connect all</source>
        <translation>全部连接</translation>
    </message>
    <message>
        <source>Filter by name, address, type or serial number</source>
        <translation>按名称、地址、类型或序列号筛选</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::WeightPositionsEditor</name>
    <message>
        <source>Plane %1</source>
        <translation>平面 %1</translation>
    </message>
    <message>
        <source>hole </source>
        <translation>孔 </translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>%1 g</source>
        <translation>%1 g</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Screw %1</source>
        <translation>螺钉 %1</translation>
    </message>
    <message>
        <source>Weight %1</source>
        <translation>配重 %1</translation>
    </message>
    <message>
        <source>Add screw</source>
        <translation>添加螺钉</translation>
    </message>
    <message>
        <source>Add weight</source>
        <translation>添加配重</translation>
    </message>
    <message>
        <source>Position %1 on plane %2 is not valid</source>
        <translation>平面 %2 上的位置 %1 无效</translation>
    </message>
    <message>
        <source>The weights on plane %1 overlap (less than %2° apart)</source>
        <translation>平面 %1 上的配重重叠（间隔小于 %2°）</translation>
    </message>
    <message>
        <source>Only the test weights of plane %1 may be changed now</source>
        <translation>现在只能更改平面 %1 的试重</translation>
    </message>
    <message>
        <source>Plane %1 needs exactly two weights</source>
        <translation>平面 %1 需要正好两个配重</translation>
    </message>
    <message>
        <source>Wrong kind of position for plane %1</source>
        <translation>平面 %1 的位置类型错误</translation>
    </message>
    <message>
        <source>A %1 g screw is not in the screw list of plane %2</source>
        <translation>%1 g 螺钉不在平面 %2 的螺钉列表中</translation>
    </message>
    <message>
        <source>The positions on plane %1 are not valid (code %2)</source>
        <translation>平面 %1 上的位置无效（代码 %2）</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::configuration::DeviceSettingsWidget</name>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>No unit selected</source>
        <translation>未选择单元</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Article number</source>
        <translation>物料编号</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Bundle version</source>
        <translation>Bundle 版本</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation>MAC 地址</translation>
    </message>
    <message>
        <source>Panel lock</source>
        <translation>面板锁定</translation>
    </message>
    <message>
        <source>locked</source>
        <translation>已锁定</translation>
    </message>
    <message>
        <source>free</source>
        <translation>未锁定</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::configuration::ViewSelectionWidget</name>
    <message>
        <source>Units</source>
        <translation>单元</translation>
    </message>
    <message>
        <source>Balancing</source>
        <translation>平衡</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>监测</translation>
    </message>
    <message>
        <source>Unit log</source>
        <translation>单元日志</translation>
    </message>
    <message>
        <source>Access level</source>
        <translation>访问级别</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>页面</translation>
    </message>
    <message>
        <source>Manual balancing</source>
        <translation>手动平衡</translation>
    </message>
</context>
</TS>
