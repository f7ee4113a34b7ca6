<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>OrvaOcxClass</name>
    <message>
        <source>OrvaOcx</source>
        <translation>OrvaOcx</translation>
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
</context>
<context>
    <name>quorix::Panelkit::PanelPage</name>
    <message>
        <source>No unit selected - choose one on the Units page</source>
        <translation>未选择单元 - 请在“单元”页面上选择一个</translation>
    </message>
</context>
<context>
    <name>quorix::Panelkit::PolarPlot</name>
    <message>
        <source>0°</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>90°</source>
        <translation>90°</translation>
    </message>
    <message>
        <source>Plane %1</source>
        <translation>平面 %1</translation>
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
</context>
</TS>
